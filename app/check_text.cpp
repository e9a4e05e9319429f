#include "app/check_text.h"

#include <iostream>
#include <string>
#include <vector>

#include "app/driver/json_values.h"
#include "crosspromo/localization/crosspromo_keys.h"
#include "crosspromo/localization/crosspromo_texts.h"
#include "localization/game_keys.h"
#include "localization/game_texts.h"
#include "localization/localization_dictionary.h"
#include "runtime/debug_log.h"
#include "runtime/storage/regular_file.h"
#include "runtime/utf8.h"

namespace app {

namespace {

using localization::LocalizationDictionary;

// A translation text holds some hundred short lines; a file far longer is not one.
constexpr std::size_t kLongestText = 4u << 20;

// What the game's parse takes silently but a translator should hear of: without the CR of a
// line, or the closing line after the last key, a value loses its last real character.
std::vector<std::string> formFindings(std::string_view text) {
  std::vector<std::string> findings;
  if (!text.starts_with("\xEF\xBB\xBF"))
    findings.push_back("the text does not begin with the byte-order mark EF BB BF");
  if (!rt::isValidUtf8(text)) findings.push_back("the text is not valid UTF-8");
  int number = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    ++number;
    if (end == std::string_view::npos) {
      findings.push_back("line " + std::to_string(number) + " has no line end (CR LF)");
      break;
    }
    if (end == start || text[end - 1] != '\r')
      findings.push_back("line " + std::to_string(number) + " ends without CR before its LF");
    start = end + 1;
  }
  const std::string closing = std::string(LocalizationDictionary::closingLine) + "\r\n";
  if (!text.ends_with(closing))
    findings.push_back("the text does not end with the line \"" +
                       std::string(LocalizationDictionary::closingLine) + "\"");
  return findings;
}

// Everything a translator should hear of `text`, a text of the table of `keys`; `dictionary`
// is left holding what it parsed.
std::vector<std::string> findingsOf(std::string_view text, std::span<const std::string_view> keys,
                                    LocalizationDictionary& dictionary) {
  const rt::LogCapture quiet;  // the dictionary's log lines come back as findings, printed once
  auto findings = formFindings(text);
  for (auto& line : dictionary.parseAndFillDic(text))
    findings.push_back(std::move(line));
  for (auto& line : dictionary.checkForError(keys))
    findings.push_back(std::move(line));
  return findings;
}

void print(std::ostream& out, const LocalizationDictionary& dictionary, bool dump) {
  if (dump) {
    // Made from all the entries at once: added one at a time, each key would first be looked
    // for among all those before it.
    const Json entries(dictionary.entries());
    out << oneLine(entries) << "\n";
    return;
  }
  // The value as JSON writes it, so that a line break or a trailing space shows.
  for (const auto& [key, value] : dictionary.entries())
    out << key << " = " << oneLine(Json(value)) << "\n";
}

}  // namespace

int checkText(const std::filesystem::path& file, std::span<const std::string_view> keys, bool dump,
              std::ostream& out, std::ostream& errors) {
  const rt::IoResult<std::string> read = rt::readRegularFile(file, kLongestText);
  if (!read.ok()) {
    errors << "brisolde: cannot read the translation text: " << read.status().message() << "\n";
    return 2;
  }
  const std::string& text = read.value();
  LocalizationDictionary dictionary;
  const auto findings = findingsOf(text, keys, dictionary);
  print(out, dictionary, dump);
  for (const auto& finding : findings)
    (dump ? errors : out) << finding << "\n";
  return findings.empty() ? 0 : 1;
}

int checkEmbeddedTexts(std::ostream& out) {
  struct Table {
    std::span<const rt::EmbeddedResource> texts;
    std::span<const std::string_view> keys;
  };
  const Table tables[] = {{localization::gameTexts(), localization::gameKeys()},
                          {com::kalvoran::localization::crosspromoTexts(),
                           com::kalvoran::localization::crosspromoKeys()}};
  bool clean = true;
  for (const auto& table : tables) {
    for (const auto& resource : table.texts) {
      const std::string_view text(reinterpret_cast<const char*>(resource.bytes.data()),
                                  resource.bytes.size());
      LocalizationDictionary dictionary;
      const auto findings = findingsOf(text, table.keys, dictionary);
      out << resource.name << ": " << (findings.empty() ? "clean" : "") << "\n";
      for (const auto& finding : findings)
        out << "  " << finding << "\n";
      clean = clean && findings.empty();
    }
  }
  return clean ? 0 : 1;
}

int checkText(const Options& options) {
  if (options.checkTexts) return checkEmbeddedTexts(std::cout);
  const auto keys = options.keys == "crosspromo" ? com::kalvoran::localization::crosspromoKeys()
                                                 : localization::gameKeys();
  return checkText(options.checkText, keys, options.dump, std::cout, std::cerr);
}

}  // namespace app
