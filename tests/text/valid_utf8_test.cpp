/*
 * Checks that validUtf8 leaves well-formed text alone and puts U+FFFD in place of what Pango would
 * refuse, with one table feeding one test.
 */
#include "runtime/text/valid_utf8.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace rt {
namespace {

struct Utf8Case {
  const char* name;
  std::string input;
  std::string expected;
};

void PrintTo(const Utf8Case& c, std::ostream* out) {
  *out << c.name;
}

class ValidUtf8Test : public testing::TestWithParam<Utf8Case> {};

TEST_P(ValidUtf8Test, ReplacesWhatPangoWouldRefuse) {
  EXPECT_EQ(validUtf8(GetParam().input), GetParam().expected);
}

// U+FFFD as its three UTF-8 bytes.
const std::string replacement = "\xEF\xBF\xBD";

// Each refused byte gets its own replacement: the cut-off E4 B8 gives two, the surrogate ED A0 80
// three. The NUL input needs its explicit length of 3, and StrayByte splits its literal because
// "\xFFb" would read as one longer hex escape.
INSTANTIATE_TEST_SUITE_P(
    Inputs, ValidUtf8Test,
    testing::Values(Utf8Case{"Ascii", "Salt & pepper", "Salt & pepper"},
                    Utf8Case{"Scripts", "Соль 盐 ملح 🧂", "Соль 盐 ملح 🧂"},
                    Utf8Case{"Empty", "", ""},
                    Utf8Case{"StrayByte",
                             "a\xFF"
                             "b",
                             "a" + replacement + "b"},
                    Utf8Case{"Nul", std::string("a\0b", 3), "a" + replacement + "b"},
                    Utf8Case{"CutSequenceAtEnd", "a\xE4\xB8", "a" + replacement + replacement},
                    Utf8Case{"Overlong", "\xC0\xAF", replacement + replacement},
                    Utf8Case{"Surrogate", "\xED\xA0\x80", replacement + replacement + replacement},
                    Utf8Case{"ContinuationAlone", "\x80x", replacement + "x"}),
    [](const testing::TestParamInfo<Utf8Case>& info) { return info.param.name; });

}  // namespace
}  // namespace rt
