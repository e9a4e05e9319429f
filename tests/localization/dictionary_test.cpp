// The translation-text dictionary: how a text is read line by line, and how look-ups and the
// key-list check answer.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <type_traits>
#include <vector>

#include "crosspromo/localization/localization_dictionary.h"
#include "localization/localization_dictionary.h"
#include "runtime/debug_log.h"
#include "tests/support/case_name.h"

namespace localization {
namespace {

// Puts small texts through the translation-text parser and checks what the look-ups then answer.
// Each Reading goes into a fresh dictionary: ReadingTest compares the findings the parse returns
// with logged, then looks up key and compares the answer with shown. The Dictionary tests cover
// what takes several calls in order: parsing twice, giving a reserve before a miss, and running
// the key-list check after a parse. Where log lines are compared, the LogCapture is opened after
// the set-up, so it holds just the calls under test.
struct Reading {
  const char* what;
  std::string text;
  const char* key;
  std::string shown;                // what getTxt answers
  std::vector<std::string> logged;  // what the parse logged
};

class ReadingTest : public ::testing::TestWithParam<Reading> {};

TEST_P(ReadingTest, ShowsWhatTheTextSays) {
  const Reading& reading = GetParam();
  LocalizationDictionary dictionary;
  const rt::LogCapture log;
  // The findings are taken from what the parse returns, not from the capture: where the key is
  // absent, the getTxt below logs a miss of its own, which logged leaves out.
  EXPECT_EQ(dictionary.parseAndFillDic(reading.text), reading.logged) << reading.what;
  EXPECT_EQ(dictionary.getTxt(reading.key), reading.shown) << reading.what;
}

const std::string bom = "\xEF\xBB\xBF";
const std::string error = "[!!!LOCALISATION ERROR!!!] ";

// Each line is cut at LF and gives up its last character, the CR of the stored form, so Play
// before a bare LF comes out as Pla. The length limit counts that CR: a=b with it is 4 characters
// and skipped, ab=c is 5 and read. The é line is 5 bytes but 4 characters, so counting bytes would
// let it in. In the skipped rows the key is the one the line would have given.
INSTANTIATE_TEST_SUITE_P(
    Texts, ReadingTest,
    ::testing::Values(
        Reading{"the byte-order mark is not part of the first key",
                bom + "IDS_TR_PLAY=Play\r\n",
                "IDS_TR_PLAY",
                "Play",
                {}},
        Reading{"a last line without its line break loses a real character",
                "IDS_TR_PLAY=Play",
                "IDS_TR_PLAY",
                "Pla",
                {}},
        Reading{
            "LF alone loses a character too", "IDS_TR_PLAY=Play\nB=1\n", "IDS_TR_PLAY", "Pla", {}},
        Reading{"a line of 4 characters is skipped", "a=b\r\n", "a", "", {}},
        Reading{"a line of 5 characters is read", "ab=c\r\n", "ab", "c", {}},
        Reading{"characters are counted, not bytes: é is one", "é=x\r\n", "é", "", {}},
        Reading{"a line beginning with a space is skipped", " KEY=value\r\n", " KEY", "", {}},
        Reading{"a line beginning with / is skipped", "/KEY=value\r\n", "/KEY", "", {}},
        Reading{"the key keeps its spaces", "MY KEY=value \r\n", "MY KEY", "value ", {}},
        Reading{"further = signs belong to the value", "KEY==x=y\r\n", "KEY", "=x=y", {}},
        Reading{"a backslash is a line break", "KEY=one\\two\r\n", "KEY", "one\ntwo", {}},
        Reading{"the later line wins", "KEY=first\r\nKEY=second\r\n", "KEY", "second", {}},
        Reading{"an empty value counts as absent", "KEY=\r\n", "KEY", "", {}},
        Reading{"a line without = is logged with its number and the parse goes on",
                "// a comment\r\nno sign here\r\nKEY=value\r\n",
                "KEY",
                "value",
                {error + "sign '=' not exist in line:2"}},
        Reading{"the closing line is a comment",
                bom + "KEY=value\r\n// end of document DO NOT REMOVE THAT LINE\r\n",
                "KEY",
                "value",
                {}}),
    rt::test::NameByWhat());

TEST(Dictionary, ASecondParseReplacesEveryKeyOfTheFirst) {
  LocalizationDictionary dictionary;
  dictionary.parseAndFillDic("FIRST=one\r\nBOTH=one\r\n");
  dictionary.parseAndFillDic("BOTH=two\r\n");
  EXPECT_EQ(dictionary.entries().size(), 1u);
  EXPECT_EQ(dictionary.getTxt("BOTH"), "two");
  EXPECT_EQ(dictionary.getTxt("FIRST"), "");
}

TEST(Dictionary, AMissingKeyIsAnsweredFromTheReserveWithOneLineForTheMiss) {
  LocalizationDictionary dictionary;
  dictionary.parseAndFillDic("HERE=hier\r\n");
  // H is no hex digit, so the \xBF escape ends before HERE; a first key beginning with A to F
  // would be swallowed by the escape and need a split literal.
  const std::string reserve = "\xEF\xBB\xBFHERE=here\r\nTHERE=there\r\n";
  dictionary.reserveDictionary(
      std::span(reinterpret_cast<const unsigned char*>(reserve.data()), reserve.size()));
  const rt::LogCapture log;
  EXPECT_EQ(dictionary.getTxt("HERE"), "hier");
  EXPECT_EQ(dictionary.getTxt("THERE"), "there");
  EXPECT_EQ(log.lines(), std::vector<std::string>{error + "::getTxt text is absent: THERE"});
  EXPECT_EQ(dictionary.getTxt("NOWHERE"), "");
  // THERE left one line; NOWHERE adds one from the dictionary and one from its reserve, 1 + 2 = 3.
  EXPECT_EQ(log.lines().size(), 3u) << "a miss in both logs twice";
}

TEST(Dictionary, WithoutAReserveAMissingKeyIsTheEmptyText) {
  LocalizationDictionary dictionary;
  const rt::LogCapture log;
  EXPECT_EQ(dictionary.getTxt("IDS_TR_PLAY"), "");
  EXPECT_EQ(log.lines(), std::vector<std::string>{error + "::getTxt text is absent: IDS_TR_PLAY"});
}

TEST(Dictionary, SettingTheReserveAgainRefillsIt) {
  LocalizationDictionary dictionary;
  const std::string first = "OLD=old\r\n", second = "NEW=new\r\n";
  auto bytes = [](const std::string& text) {
    return std::span(reinterpret_cast<const unsigned char*>(text.data()), text.size());
  };
  dictionary.reserveDictionary(bytes(first));
  dictionary.reserveDictionary(bytes(second));
  const rt::LogCapture log;
  // The dictionary itself was never parsed, so NEW can come from the reserve alone; OLD coming
  // back empty shows that the second call replaced the first text.
  EXPECT_EQ(dictionary.getTxt("NEW"), "new");
  EXPECT_EQ(dictionary.getTxt("OLD"), "");
}

TEST(Dictionary, TheKeyListCheckFindsTwiceListedAbsentAndUselessInItsThreePasses) {
  LocalizationDictionary dictionary;
  dictionary.parseAndFillDic("ONE=1\r\nTWO=\r\nSTRAY=s\r\nOLD=o\r\n");
  const std::array<std::string_view, 4> keys{"ONE", "TWO", "THREE", "ONE"};
  const rt::LogCapture log;
  // Grouped by pass: repeated keys, keys without a text, texts without a key. Within a pass the
  // order is not that of the input: the list has TWO before THREE and the text STRAY before OLD,
  // yet both pairs come out alphabetically. TWO is reported because its value is empty.
  const std::vector<std::string> expected{
      error + "same constant value: ONE ONE", error + "text absent for constant: THREE",
      error + "text absent for constant: TWO", error + "useless text: OLD",
      error + "useless text: STRAY"};
  EXPECT_EQ(dictionary.checkForError(keys), expected);
  EXPECT_EQ(log.lines(), expected) << "each finding is logged";
}

TEST(Dictionary, TheCrossPromotionNamesAreTheSameImplementation) {
  // Checked while compiling: a separate copy of the class under the other namespace would stop the
  // build, even if it behaved the same.
  static_assert(
      std::is_same_v<com::kalvoran::localization::LocalizationDictionary, LocalizationDictionary>);
  static_assert(std::is_same_v<com::kalvoran::localization::LocLanguage, LocLanguage>);
  const com::kalvoran::localization::LocLanguage czech("IDS_TR_NEW=nový\r\n", "cs", "CS",
                                                       "čeština");
  com::kalvoran::localization::LocalizationDictionary dictionary;
  dictionary.parseAndFillDic(czech.strFile());
  EXPECT_EQ(dictionary.getTxt("IDS_TR_NEW"), "nový");
  EXPECT_EQ(czech.shortCode(), "CS");
}

}  // namespace
}  // namespace localization
