// The translation texts built into the game: every one is in the stored form and holds exactly
// its table's keys, each with a text.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "crosspromo/localization/crosspromo_keys.h"
#include "crosspromo/localization/crosspromo_texts.h"
#include "localization/game_keys.h"
#include "localization/game_texts.h"
#include "localization/localization_dictionary.h"
#include "runtime/debug_log.h"
#include "runtime/utf8.h"

namespace localization {
namespace {

// Holds every built-in text to the stored form, first in its raw bytes and then through the
// parser. expectStoredForm() does this for one text: it checks the mark, the line ends, the
// closing line and the order of the keys, then lets a LocalizationDictionary read the text and
// compare it with the key list. The tests walk the resources of the game and of the
// cross-promotion through it, and also pin how many languages each has.
std::string_view textOf(const rt::EmbeddedResource& resource) {
  return {reinterpret_cast<const char*>(resource.bytes.data()), resource.bytes.size()};
}

// The keys of the text's key lines, in the order they stand.
std::vector<std::string> keyLines(std::string_view text) {
  std::vector<std::string> keys;
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = text.find('\n', start);
    // For a last line without LF, end is npos and the count passed here is huge; substr cuts it
    // off at the end of the text.
    const std::string_view line = text.substr(start, end - start);
    // Lines without an = are passed over, so the closing line adds no key.
    if (const auto equals = line.find('='); equals != std::string_view::npos)
      keys.emplace_back(line.substr(0, equals));
    start = end == std::string_view::npos ? text.size() : end + 1;
  }
  return keys;
}

void expectStoredForm(std::string_view name, std::string_view text,
                      std::span<const std::string_view> keys) {
  SCOPED_TRACE(std::string(name));
  EXPECT_TRUE(text.starts_with("\xEF\xBB\xBF")) << "the byte-order mark";
  EXPECT_TRUE(rt::isValidUtf8(text));
  // The assertion leaves this helper at the first bare LF, so the rest of this text goes
  // unchecked, but the caller's loop goes on to the next one.
  for (std::size_t at = text.find('\n'); at != std::string_view::npos; at = text.find('\n', at + 1))
    ASSERT_TRUE(at > 0 && text[at - 1] == '\r') << "LF without CR at byte " << at;
  EXPECT_TRUE(text.ends_with(std::string(LocalizationDictionary::closingLine) + "\r\n"));
  std::vector<std::string> inOrder(keys.begin(), keys.end());
  // keys must not be empty, since front() needs an element.
  inOrder.front().insert(0, "\xEF\xBB\xBF");  // the first line's bytes begin with the mark
  EXPECT_EQ(keyLines(text), inOrder) << "one line a key, in the key list's order";

  LocalizationDictionary dictionary;
  const rt::LogCapture log;
  EXPECT_TRUE(dictionary.parseAndFillDic(text).empty());
  // front() is evaluated only when the check fails, and then the log has a line, because each
  // finding is logged.
  EXPECT_TRUE(dictionary.checkForError(keys).empty()) << log.lines().front();
}

TEST(GameTexts, AreTheTwentySixLanguagesOfTheTableInItsOrder) {
  std::vector<std::string_view> names;
  for (const auto& text : gameTexts())
    names.push_back(text.name);
  const std::vector<std::string_view> expected{
      "TranslateClass_EN", "TranslateClass_DA", "TranslateClass_DE", "TranslateClass_UK",
      "TranslateClass_ES", "TranslateClass_AR", "TranslateClass_MX", "TranslateClass_FR",
      "TranslateClass_IT", "TranslateClass_PL", "TranslateClass_HU", "TranslateClass_NL",
      "TranslateClass_NB", "TranslateClass_BR", "TranslateClass_PT", "TranslateClass_RU",
      "TranslateClass_SV", "TranslateClass_FI", "TranslateClass_TR", "TranslateClass_MS",
      "TranslateClass_ZH", "TranslateClass_JA", "TranslateClass_KO", "TranslateClass_ARA",
      "TranslateClass_TH", "TranslateClass_HI"};
  EXPECT_EQ(names, expected);
  EXPECT_EQ(gameKeys().size(), 84u);
  // Counted as a set, so a key listed twice would bring this below 84.
  EXPECT_EQ(std::set<std::string_view>(gameKeys().begin(), gameKeys().end()).size(), 84u);
}

TEST(GameTexts, AreEachInTheStoredFormAndHoldEveryKey) {
  for (const auto& text : gameTexts())
    expectStoredForm(text.name, textOf(text), gameKeys());
}

TEST(GameTexts, AreEachTheirOwnLanguage) {
  // Two languages may share a word, not a whole text.
  std::set<std::string_view> seen;
  // Whole texts are compared, byte for byte; second is false when the same text is already in the
  // set.
  for (const auto& text : gameTexts())
    EXPECT_TRUE(seen.insert(textOf(text)).second) << text.name << " repeats another text";
}

TEST(CrosspromoTexts, AreEachInTheStoredFormAndHoldTheirThreeKeys) {
  EXPECT_EQ(com::kalvoran::localization::crosspromoTexts().size(), 27u);
  for (const auto& text : com::kalvoran::localization::crosspromoTexts())
    expectStoredForm(text.name, textOf(text), com::kalvoran::localization::crosspromoKeys());
}

TEST(CrosspromoTexts, KeepTheSpaceThatEndsThreeOfThem) {
  struct Kept {
    const char* resource;
    const char* key;
    const char* shown;
  };
  // Three of the values end in a space that the parse must keep; the Swedish one has none and
  // shows that none is added.
  for (const Kept& kept :
       {Kept{"LocKALVORAN_ARA", "IDS_TR_MORE_GAMES", "المزيد من الألعاب "},
        Kept{"LocKALVORAN_MS", "IDS_TR_NEW", "baru "}, Kept{"LocKALVORAN_HI", "IDS_TR_NEW", "नया "},
        Kept{"LocKALVORAN_SV", "IDS_TR_MORE_GAMES", "mer spel"}}) {
    const auto* resource =
        rt::findResource(com::kalvoran::localization::crosspromoTexts(), kept.resource);
    ASSERT_NE(resource, nullptr) << kept.resource;
    LocalizationDictionary dictionary;
    dictionary.parseAndFillDic(decodeTranslation(resource->bytes));
    EXPECT_EQ(dictionary.getTxt(kept.key), kept.shown) << kept.resource;
  }
}

}  // namespace
}  // namespace localization
