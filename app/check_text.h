#pragma once

#include <filesystem>
#include <ostream>
#include <span>
#include <string_view>

#include "app/options.h"

namespace app {

// The translators' checker: reads one translation text as the game's dictionary would and
// prints what the dictionary would hold, then every finding: the text's form (byte-order mark,
// CRLF line ends, the closing line last), the lines the parse refuses, and the comparison with
// the whole key list of its table. With `dump`, what it holds is one JSON object of keys and
// values. Returns 0 for a clean text, 1 for one with findings, 2 when the file cannot be read
// (said on `errors`).
int checkText(const std::filesystem::path& file, std::span<const std::string_view> keys, bool dump,
              std::ostream& out, std::ostream& errors);

// Every translation text built into the executable, game and cross-promotion, each against
// its table's key list: one line a text ("TranslateClass_SV: clean", or its findings). Returns
// 0 when all are clean, 1 otherwise.
int checkEmbeddedTexts(std::ostream& out);

// --check-text FILE [--keys game|crosspromo] [--dump], or --check-texts, on standard output and
// error.
int checkText(const Options& options);

}  // namespace app
