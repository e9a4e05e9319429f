/*
 * Pins the family list that fontFamilies answers for a font name. One table of cases feeds a
 * single test that compares the whole string, so the order, the commas and the absence of spaces
 * all count.
 */
#include "runtime/text/font_families.h"

#include <gtest/gtest.h>

#include <ostream>

namespace rt {
namespace {

struct FamilyCase {
  const char* name;
  const char* font;
  const char* families;
};

void PrintTo(const FamilyCase& c, std::ostream* out) {
  *out << c.name;
}

class FontFamiliesTest : public testing::TestWithParam<FamilyCase> {};

TEST_P(FontFamiliesTest, EveryNameEndsInAFamilyThatCoversOurScripts) {
  EXPECT_EQ(fontFamilies(GetParam().font), GetParam().families);
}

// Generic names match in any case and become a Noto family followed by the generic one. A list
// loses its quotes and the spaces after its commas. It gets the sans fallback at its end unless it
// already ends in a generic name, as the last case shows with serif.
INSTANTIATE_TEST_SUITE_P(
    Names, FontFamiliesTest,
    testing::Values(FamilyCase{"SansSerif", "sans-serif", "Noto Sans,sans-serif"},
                    FamilyCase{"SansSerifInCapitals", "Sans-Serif", "Noto Sans,sans-serif"},
                    FamilyCase{"ArtSans", "_sans", "Noto Sans,sans-serif"},
                    FamilyCase{"NoName", "", "Noto Sans,sans-serif"},
                    FamilyCase{"Serif", "serif", "Noto Serif,serif"},
                    FamilyCase{"ArtTypewriter", "_typewriter", "Noto Sans Mono,monospace"},
                    FamilyCase{"OtherFont", "Comic Neue", "Comic Neue,Noto Sans,sans-serif"},
                    FamilyCase{"ListInSingleQuotes", "'Open Sans', Arial",
                               "Open Sans,Arial,Noto Sans,sans-serif"},
                    FamilyCase{"ListEndingInAGenericName", "\"Open Sans\", serif",
                               "Open Sans,Noto Serif,serif"}),
    [](const testing::TestParamInfo<FamilyCase>& info) { return info.param.name; });

}  // namespace
}  // namespace rt
