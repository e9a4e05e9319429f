/*
 * Checks how the device's language is chosen from the locale variables and an override, and how
 * one locale name becomes a language tag. The first table gives whole environments to
 * deviceLanguage, the second gives single names to languageTag, and the last test looks at the
 * log. The variables are passed in as a struct, so no test has to change the process's
 * environment.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "runtime/debug_log.h"
#include "runtime/device/device_language.h"
#include "runtime/device/language_tag.h"
#include "tests/support/case_name.h"

namespace rt {
namespace {

struct LanguageCase {
  const char* what;
  // Variables left out of a row keep their default and count as not set.
  LocaleVariables variables;
  // An empty text means no override. The word is special only in member function and class
  // declarations, so it may name a field.
  const char* override;
  const char* expected;

  friend void PrintTo(const LanguageCase& c, std::ostream* out) { *out << c.what; }
};

class DeviceLanguageTest : public testing::TestWithParam<LanguageCase> {};

TEST_P(DeviceLanguageTest, ReadsTheSettingAsLinuxDoes) {
  const LanguageCase& c = GetParam();
  EXPECT_EQ(deviceLanguage(c.variables, c.override), c.expected) << c.what;
}

// The order is override, LANGUAGE, LC_ALL, LC_MESSAGES, LANG and then en-US. A value that names no
// language does not end the search: LC_ALL=C with LANG=fi_FI.UTF-8 gives fi-FI. LANGUAGE is a list
// split at colons, so :da_DK:en skips its empty entry and gives da-DK.
INSTANTIATE_TEST_SUITE_P(
    Environments, DeviceLanguageTest,
    testing::Values(
        LanguageCase{"nothing set", {}, "", "en-US"},
        LanguageCase{"LANG alone", {.lang = "sv_SE.UTF-8"}, "", "sv-SE"},
        LanguageCase{
            "LC_MESSAGES over LANG", {.lcMessages = "de_DE", .lang = "sv_SE"}, "", "de-DE"},
        LanguageCase{"LC_ALL over LC_MESSAGES",
                     {.lcAll = "fr_FR", .lcMessages = "de_DE", .lang = "sv_SE"},
                     "",
                     "fr-FR"},
        LanguageCase{
            "LANGUAGE over all",
            {.language = "nb_NO", .lcAll = "fr_FR", .lcMessages = "de_DE", .lang = "sv_SE"},
            "",
            "nb-NO"},
        LanguageCase{
            "first entry of LANGUAGE", {.language = "pt_BR:pt:en", .lang = "sv_SE"}, "", "pt-BR"},
        LanguageCase{"empty entry of LANGUAGE passed over", {.language = ":da_DK:en"}, "", "da-DK"},
        LanguageCase{"C passed over", {.lcAll = "C", .lang = "fi_FI.UTF-8"}, "", "fi-FI"},
        LanguageCase{"POSIX passed over", {.lcMessages = "POSIX", .lang = "it_IT"}, "", "it-IT"},
        LanguageCase{"C.UTF-8 passed over", {.lcAll = "C.UTF-8", .lang = "es_ES"}, "", "es-ES"},
        LanguageCase{"C in LANGUAGE passed over", {.language = "C", .lang = "pl_PL"}, "", "pl-PL"},
        LanguageCase{"only C and POSIX", {.lcAll = "C", .lang = "POSIX"}, "", "en-US"},
        LanguageCase{"code set and modifier dropped", {.lang = "sv_SE.UTF-8@euro"}, "", "sv-SE"},
        LanguageCase{"other code set", {.lang = "zh_CN.GB2312"}, "", "zh-CN"},
        LanguageCase{"language alone", {.lang = "de"}, "", "de"},
        LanguageCase{"override wins", {.language = "nb_NO", .lcAll = "fr_FR"}, "sv-SE", "sv-SE"},
        LanguageCase{"override in locale form", {.lang = "de_DE"}, "pt_BR", "pt-BR"},
        LanguageCase{"override naming no language", {.lang = "de_DE"}, "C", "de-DE"}),
    test::NameByWhat());

struct TagCase {
  const char* locale;
  std::optional<std::string> expected;

  // The quotes keep the empty locale visible in the output.
  friend void PrintTo(const TagCase& c, std::ostream* out) { *out << '"' << c.locale << '"'; }
};

class LanguageTagTest : public testing::TestWithParam<TagCase> {};

TEST_P(LanguageTagTest, KeepsLanguageAndRegion) {
  EXPECT_EQ(languageTag(GetParam().locale), GetParam().expected) << GetParam().locale;
}

// Letter case is put right, so EN_us gives en-US. A region of two letters or three digits is kept,
// as in es_419, but de_DEU loses its region and gives de. Without a usable language there is no
// tag, even if the region is fine, as in _SE and 12_SE.
INSTANTIATE_TEST_SUITE_P(
    Forms, LanguageTagTest,
    testing::Values(
        TagCase{"sv_SE.UTF-8@euro", "sv-SE"}, TagCase{"pt_BR", "pt-BR"},
        TagCase{"zh_CN.GB2312", "zh-CN"}, TagCase{"de", "de"}, TagCase{"sv-se", "sv-SE"},
        TagCase{"EN_us", "en-US"}, TagCase{"ca_ES@valencia", "ca-ES"}, TagCase{"es_419", "es-419"},
        TagCase{"fil_PH", "fil-PH"}, TagCase{"de_DEU", "de"}, TagCase{"C", std::nullopt},
        TagCase{"POSIX", std::nullopt}, TagCase{"C.UTF-8", std::nullopt}, TagCase{"", std::nullopt},
        TagCase{"e", std::nullopt}, TagCase{".UTF-8", std::nullopt}, TagCase{"_SE", std::nullopt},
        TagCase{"12_SE", std::nullopt}, TagCase{"../../etc", std::nullopt}),
    [](const testing::TestParamInfo<TagCase>& info) {
      // TagCase has no `what`, so the name is made from the row's index and locale; GoogleTest
      // needs each name to be unique and not empty.
      return test::caseName(info.index, info.param.locale);
    });

TEST(DeviceLanguage, LogsAnOverrideThatNamesNoLanguage) {
  LogCapture log;
  // The unusable override is logged and passed over, and LANG decides.
  EXPECT_EQ(deviceLanguage({.lang = "sv_SE"}, "??"), "sv-SE");
  EXPECT_TRUE(log.contains("[runtime] device: \"??\" names no language")) << log.lines().size();
}

}  // namespace
}  // namespace rt
