/*
 * Draws text fields with PangoText on an in-memory cairo surface and reads the pixels back, to
 * check where the ink lands and in which colour. The fixture's draw sums a picture up as an Ink,
 * and the tests compare its bounds with the field's box, which is moved away from the surface's
 * corner so that ink outside it can show. The parameterized suite covers clipping; the other tests
 * cover alignment, measured size and rich text.
 */
#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "runtime/text/pango_text.h"

namespace rt {
namespace {

// Where a drawing left ink on a surface, and whether all of it is in one colour.
struct Ink {
  // Left as they are, these defaults mean no ink: the right edge lies before the left one.
  int left = 0, top = 0, right = -1, bottom = -1;  // inclusive pixel bounds
  int pixels = 0;
  int offColour = 0;  // inked pixels of another colour than the expected one
};

constexpr int surfaceWidth = 300;
constexpr int surfaceHeight = 120;
// Where the field is put on the surface: ink left of or above it is outside its box.
constexpr double fieldX = 40;
constexpr double fieldY = 30;

class PangoTextDrawTest : public testing::Test {
 protected:
  // Draws `field`; ink is expected in `colour`, the field's own when unset.
  Ink draw(const TextField& field, std::optional<std::uint32_t> colour = std::nullopt) {
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, surfaceWidth, surfaceHeight);
    cairo_t* context = cairo_create(surface);
    cairo_translate(context, fieldX, fieldY);
    // The field is drawn at the context's origin, so the translation above decides where its box
    // begins.
    text.draw(context, field);
    cairo_destroy(context);
    // Cairo may hold drawing back; the flush makes sure that it is in the memory before the pixels
    // are read directly.
    cairo_surface_flush(surface);

    const std::uint32_t wanted = colour.value_or(field.format().color);
    const int red = (wanted >> 16) & 0xFF, green = (wanted >> 8) & 0xFF, blue = wanted & 0xFF;
    // The bounds start inside out, so the first inked pixel sets all four of them. Without ink the
    // left stays at 300 and the right at -1.
    Ink ink{surfaceWidth, surfaceHeight, -1, -1};
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < surfaceHeight; ++y) {
      // The stride counts bytes and may exceed the row's pixels, so the row is found in bytes
      // first. A pixel of this format is one 32-bit number in the machine's own byte order, so the
      // shifts below hold on any machine.
      const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
      for (int x = 0; x < surfaceWidth; ++x) {
        const std::uint32_t pixel = row[x];
        const int alpha = pixel >> 24;
        if (alpha == 0) continue;
        ++ink.pixels;
        ink.left = std::min(ink.left, x);
        ink.right = std::max(ink.right, x);
        ink.top = std::min(ink.top, y);
        ink.bottom = std::max(ink.bottom, y);
        // Premultiplied: each channel is the colour's times the coverage.
        const auto near = [&](int channel, int full) {
          // Compares without dividing, and allows two levels of a channel for rounding. With a
          // full channel of 128 at alpha 100, the product is 12800; a stored 50 gives 12750, which
          // is 50 apart and well within 510.
          return std::abs(channel * 255 - full * alpha) <= 2 * 255;
        };
        if (!near((pixel >> 16) & 0xFF, red) || !near((pixel >> 8) & 0xFF, green) ||
            !near(pixel & 0xFF, blue)) {
          ++ink.offColour;
        }
      }
    }
    cairo_surface_destroy(surface);
    return ink;
  }

  static std::unique_ptr<TextField> field(double width, double height, std::string text,
                                          TextFormat format) {
    auto result = std::make_unique<TextField>(width, height);
    result->setFormat(std::move(format));
    result->setText(std::move(text));
    return result;
  }
  // Lets a test pass a freshly made field straight in; the temporary lives until the drawing is
  // done.
  Ink draw(const std::unique_ptr<TextField>& field,
           std::optional<std::uint32_t> colour = std::nullopt) {
    return draw(*field, colour);
  }

  PangoText text;
};

struct ClipCase {
  const char* name;
  TextAlign align;
  bool multiline;
  std::uint32_t colour;
};

void PrintTo(const ClipCase& c, std::ostream* out) {
  *out << c.name;
}

// Takes the parameter interface alone, because TestWithParam would bring in a second testing::Test
// base beside the fixture's.
class PangoTextClipTest : public PangoTextDrawTest, public testing::WithParamInterface<ClipCase> {};

TEST_P(PangoTextClipTest, InkStaysInsideTheBoxInTheFieldsColour) {
  const double width = 90, height = 30;
  auto overflowing =
      field(width, height, "Put the lasagna in the oven, then wait until the cheese is golden",
            {.size = 16, .color = GetParam().colour, .align = GetParam().align});
  // With both set the text wraps and runs over the bottom of the box; with neither it stays on one
  // line and runs over the side.
  overflowing->setMultiline(GetParam().multiline);
  overflowing->setWordWrap(GetParam().multiline);

  const Ink ink = draw(overflowing);
  // Needed first: a drawing without ink would pass every bound below, with its left at 300 and its
  // right at -1.
  ASSERT_GT(ink.pixels, 50);
  EXPECT_EQ(ink.offColour, 0);
  EXPECT_GE(ink.left, fieldX);
  EXPECT_GE(ink.top, fieldY + 2);  // the gutter
  // The bounds are inclusive: the box spans 40 to 130, so the last pixel allowed is 129.
  EXPECT_LT(ink.right, fieldX + width);
  EXPECT_LT(ink.bottom, fieldY + height);
  // The text goes on past the box: the clip, not the layout, keeps the ink in.
  if (GetParam().multiline) {
    // The ink must reach one of the last two rows, 58 or 59. If it ended higher, the text would
    // have fitted and the test would prove nothing about the clip.
    EXPECT_GE(ink.bottom, fieldY + height - 2);
  } else {
    EXPECT_GE(ink.right, fieldX + width - 2);
  }
}

// The second colour has three different channels, so a mix-up of any two of them would show as ink
// off colour.
INSTANTIATE_TEST_SUITE_P(
    Fields, PangoTextClipTest,
    testing::Values(ClipCase{"OneLineLeft", TextAlign::Left, false, 0xFF0000},
                    ClipCase{"OneLineCentre", TextAlign::Centre, false, 0x2080C0},
                    ClipCase{"OneLineRight", TextAlign::Right, false, 0x000000},
                    ClipCase{"WrappedLeft", TextAlign::Left, true, 0x00A040},
                    ClipCase{"WrappedRight", TextAlign::Right, true, 0xFF0000}),
    [](const testing::TestParamInfo<ClipCase>& info) { return info.param.name; });

TEST_F(PangoTextDrawTest, AlignmentPlacesTheTextWithinTheGutters) {
  const double width = 200;
  const Ink left = draw(field(width, 30, "Salt", {.size = 16, .align = TextAlign::Left}));
  const Ink centre = draw(field(width, 30, "Salt", {.size = 16, .align = TextAlign::Centre}));
  const Ink right = draw(field(width, 30, "Salt", {.size = 16, .align = TextAlign::Right}));
  // The box begins at 40 and its gutter is 2, so the ink may start from 42 to 44; the slack is for
  // the space a glyph keeps at its side.
  EXPECT_GE(left.left, fieldX + 2);
  EXPECT_LE(left.left, fieldX + 4);
  // The box's middle is 40 + 100 = 140.
  EXPECT_NEAR((centre.left + centre.right) / 2.0, fieldX + width / 2, 2);
  EXPECT_LE(right.right, fieldX + width - 2);
  // On this side the box ends at 240, and the last inked pixel may lie from 235 to 238.
  EXPECT_GE(right.right, fieldX + width - 5);
}

// Pango can swap left and right for a paragraph of right-to-left text; here Left has to stay the
// left edge of the box. The field is far wider than the text, so a swap would move the ink well to
// the right.
TEST_F(PangoTextDrawTest, LeftMeansLeftInRightToLeftScripts) {
  const Ink ink = draw(field(280, 30, "لازانيا بالجبن", {.size = 16}));
  ASSERT_GT(ink.pixels, 0);
  EXPECT_LE(ink.left, fieldX + 5);
  EXPECT_LT(ink.right, fieldX + 200);
}

TEST_F(PangoTextDrawTest, InkMatchesTheMeasuredText) {
  const auto salt = field(250, 40, "Salt and pepper", {.size = 20});
  const Ink ink = draw(salt);
  const TextMetrics metrics = text.measure(*salt);
  // The bounds are inclusive, hence the 1: from 42 to 141 there are 100 pixels.
  EXPECT_NEAR(ink.right + 1 - ink.left, metrics.width, 3);
  // Only an upper limit, because a line's height also counts room above and below these letters.
  EXPECT_LE(ink.bottom + 1 - ink.top, metrics.height);
}

TEST_F(PangoTextDrawTest, RichParagraphHasItsOwnAlignment) {
  const double width = 200;
  TextField rich(width, 80);
  rich.setMultiline(true);
  rich.setFormat({.size = 16});
  rich.setHtmlText("<p align=\"right\">Salt</p>");
  const Ink ink = draw(rich);
  EXPECT_GE(ink.right, fieldX + width - 5);
  // The whole word lies in the right half, from 140 on, although the field's own format asks for
  // no alignment.
  EXPECT_GE(ink.left, fieldX + width / 2);
}

TEST_F(PangoTextDrawTest, RichColoursOverTheFieldsColour) {
  TextField rich(200, 30);
  rich.setFormat({.size = 16, .color = 0x0000FF});
  rich.setHtmlText("<font color=\"#FF0000\">Salt</font>");
  const auto red = field(200, 30, "Salt", {.size = 16, .color = 0xFF0000});
  // The expected colour is given because the field's own is blue and the tag's red has to win over
  // it.
  const Ink ink = draw(rich, 0xFF0000);
  ASSERT_GT(ink.pixels, 0);
  EXPECT_EQ(ink.offColour, 0);
  // The same number of inked pixels as a plain red field: the colour tag changes neither the
  // glyphs nor their size.
  EXPECT_EQ(ink.pixels, draw(red).pixels);
}

}  // namespace
}  // namespace rt
