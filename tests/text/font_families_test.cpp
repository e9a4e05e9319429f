#include "runtime/text/font_families.h"

#include <gtest/gtest.h>

namespace rt {
namespace {

struct FamilyCase {
  const char* font;
  const char* families;
};

class FontFamiliesTest : public testing::TestWithParam<FamilyCase> {};

TEST_P(FontFamiliesTest, EveryNameEndsInAFamilyThatCoversOurScripts) {
  EXPECT_EQ(fontFamilies(GetParam().font), GetParam().families);
}

INSTANTIATE_TEST_SUITE_P(
    Names, FontFamiliesTest,
    testing::Values(FamilyCase{"sans-serif", "Noto Sans,sans-serif"},
                    FamilyCase{"Sans-Serif", "Noto Sans,sans-serif"},
                    FamilyCase{"_sans", "Noto Sans,sans-serif"},
                    FamilyCase{"", "Noto Sans,sans-serif"}, FamilyCase{"serif", "Noto Serif,serif"},
                    FamilyCase{"_typewriter", "Noto Sans Mono,monospace"},
                    FamilyCase{"Comic Neue", "Comic Neue,Noto Sans,sans-serif"},
                    FamilyCase{"'Open Sans', Arial", "Open Sans,Arial,Noto Sans,sans-serif"},
                    FamilyCase{"\"Open Sans\", serif", "Open Sans,Noto Serif,serif"}));

}  // namespace
}  // namespace rt
