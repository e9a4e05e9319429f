/*
 * Measures parsing the longest language text, looking up every game key, and running the text
 * checker over a generated file. The two dictionary benchmarks share one helper that decodes all
 * the texts, and they call it outside the timed loop. The checker's file is written once, read in
 * every iteration and removed at the end.
 */
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/check_text.h"
#include "localization/game_keys.h"
#include "localization/game_texts.h"
#include "localization/localization_dictionary.h"

// Changing the language parses its whole text; every label asks for one key.

namespace {

// The longest of the game's texts, in bytes.
std::string longestText() {
  std::string longest;
  for (const auto& text : localization::gameTexts()) {
    auto decoded = localization::decodeTranslation(text.bytes);
    if (decoded.size() > longest.size()) longest = std::move(decoded);
  }
  return longest;
}

void BM_ParseLanguage(benchmark::State& state) {
  const std::string text = longestText();
  localization::LocalizationDictionary dictionary;
  for (auto _ : state)
    benchmark::DoNotOptimize(dictionary.parseAndFillDic(text));
  // Turns the time into bytes per second of decoded text.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseLanguage)->Unit(benchmark::kMicrosecond);

void BM_GetEveryKey(benchmark::State& state) {
  localization::LocalizationDictionary dictionary;
  dictionary.parseAndFillDic(longestText());
  // One iteration is a pass over all keys, so the reported time is not that of a single lookup.
  for (auto _ : state)
    for (const auto key : localization::gameKeys())
      benchmark::DoNotOptimize(dictionary.getTxt(key));
}
BENCHMARK(BM_GetEveryKey)->Unit(benchmark::kMicrosecond);

// The translators' checker dumping a text of many keys: its time grows as the keys do.
void BM_CheckTextDump(benchmark::State& state) {
  std::string name = (std::filesystem::temp_directory_path() / "brisolde-bench-XXXXXX").string();
  // Creates the file and replaces the X's in the name, which the stream below then reopens.
  const int fd = ::mkstemp(name.data());
  if (fd < 0) return state.SkipWithError("cannot make a temporary file");
  ::close(fd);
  {
    // Leaving this block closes the stream, so the whole file is written before the checker opens
    // it.
    std::ofstream text(name, std::ios::binary);
    text << "\xEF\xBB\xBF";
    // Counting from 100000 keeps every key distinct and six digits long, up to 179999 for 80000
    // keys.
    for (std::int64_t i = 0; i < state.range(0); ++i)
      text << "IDS_" << 100000 + i << "=value " << i << "\r\n";
    text << "// end of document DO NOT REMOVE THAT LINE\r\n";
  }
  for (auto _ : state) {
    // Fresh streams each time keep earlier dumps from piling up in memory.
    std::ostringstream out, errors;
    benchmark::DoNotOptimize(app::checkText(name, localization::gameKeys(), true, out, errors));
  }
  std::filesystem::remove(name);
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_CheckTextDump)->Arg(10000)->Arg(80000)->Complexity()->Unit(benchmark::kMillisecond);

}  // namespace
