#include <benchmark/benchmark.h>

#include <string>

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
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseLanguage)->Unit(benchmark::kMicrosecond);

void BM_GetEveryKey(benchmark::State& state) {
  localization::LocalizationDictionary dictionary;
  dictionary.parseAndFillDic(longestText());
  for (auto _ : state)
    for (const auto key : localization::gameKeys())
      benchmark::DoNotOptimize(dictionary.getTxt(key));
}
BENCHMARK(BM_GetEveryKey)->Unit(benchmark::kMicrosecond);

}  // namespace
