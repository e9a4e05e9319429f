/*
 * Checks how SvgPictures finds SVG files in an art folder, works out their boxes and paints them
 * through cairo from cached rasters. A test draws a Picture under some transform, then looks at
 * single canvas pixels or at the counters that tell whether a raster was made or reused. The
 * counts carry on from draw to draw within one SvgPictures, so the order of the draws in a test
 * matters. Several tests repeat the same frame on purpose, because a picture that holds still
 * changes from its upright raster to one kept already transformed, and both must look right.
 */
#include "runtime/render/svg_pictures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <ostream>
#include <string>
#include <utility>

#include "runtime/debug_log.h"
#include "runtime/render/canvas.h"
#include "tests/render/art_folder.h"
#include "tests/render/pixels.h"

namespace rt {
namespace {

// The constructor body writes its files after pictures has been built, so the tests need
// SvgPictures to look for a file when it is asked for, not to list the folder at the start.
// googletest makes a new fixture for each test, and with it a cache that has drawn nothing yet.
class SvgPicturesTest : public ::testing::Test {
 protected:
  SvgPicturesTest() {
    art.write("disc.svg", test::kRedDisc);
    art.write("kitchen/square.svg", test::kBlueSquare);
  }

  // Draws `picture` at `scale` with its top left at (x, y) of the canvas.
  void draw(SvgPictures& into, const Picture& picture, double scale = 1, double x = 0,
            double y = 0) {
    // The matrix stays on the cairo context between draws, so it is reset first; otherwise each
    // frame would add to the shift and zoom of the last. Translating before scaling keeps x and y
    // in canvas pixels: at scale 2 and x 10, the picture's point 5 lands at 10 + 5 × 2 = 20.
    cairo_t* context = canvas.context();
    cairo_identity_matrix(context);
    cairo_translate(context, x, y);
    cairo_scale(context, scale, scale);
    into.draw(context, picture);
  }

  // Declared before pictures, whose initialiser calls art.path(): members are built in the order
  // of their declaration.
  test::ArtFolder art;
  SvgPictures pictures{art.path()};
  Canvas canvas{200, 200};
};

// Rect holds left, top, right and bottom, while a viewBox gives left, top, width and height. The
// viewBox -10 -20 100 50 is therefore expected as right -10 + 100 = 90 and bottom -20 + 50 = 30.
struct BoxCase {
  const char* name;
  const char* svg;
  Rect box;
};

// googletest finds this by argument-dependent lookup and shows the name in its messages; without
// it the struct would be printed as raw bytes.
void PrintTo(const BoxCase& c, std::ostream* out) {
  *out << c.name;
}

class SvgBoxTest : public SvgPicturesTest, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(SvgBoxTest, ComesFromTheSvgsOwnGeometry) {
  art.write("picture.svg", GetParam().svg);
  EXPECT_EQ(pictures.box("picture.svg"), GetParam().box);
}

INSTANTIATE_TEST_SUITE_P(
    Geometry, SvgBoxTest,
    ::testing::Values(
        BoxCase{"ViewBox", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 40 30"/>)",
                Rect{0, 0, 40, 30}},
        BoxCase{"ViewBoxAwayFromTheOrigin",
                R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="-10 -20 100 50"/>)",
                Rect{-10, -20, 90, 30}},
        BoxCase{"ViewBoxOverSize",
                R"(<svg xmlns="http://www.w3.org/2000/svg" width="400" height="300")"
                R"( viewBox="0 0 40 30"/>)",
                Rect{0, 0, 40, 30}},
        BoxCase{"SizeOnly", R"(<svg xmlns="http://www.w3.org/2000/svg" width="30" height="12"/>)",
                Rect{0, 0, 30, 12}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SvgPicturesTest, FindsFilesInSubfoldersWithOrWithoutTheirExtension) {
  EXPECT_EQ(pictures.box("kitchen/square.svg"), (Rect{0, 0, 10, 10}));
  EXPECT_EQ(pictures.box("kitchen/square"), (Rect{0, 0, 10, 10}));
}

struct BadFileCase {
  const char* name;
  std::optional<std::string> content;  // none: no file at all
};

// A picture of a 10 × 10 square whose file is `size` bytes long, padded with a comment.
std::string squareOfBytes(std::size_t size) {
  const std::string head = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10"><!--)";
  const std::string tail = R"(--><rect width="10" height="10"/></svg>)";
  // The size must be at least that of head and tail together. Below that the unsigned subtraction
  // wraps round to a huge count and std::string throws std::length_error.
  return head + std::string(size - head.size() - tail.size(), ' ') + tail;
}

// A file of 106 KB that librsvg would draw as a text of 200 million characters.
std::string entityUsedOften() {
  // The file is 100,000 bytes of entity and 2,000 references of 3 bytes, far below the 1 MiB that
  // OverOneMiB goes past. Its size alone can't turn it away; the expansion to 2,000 × 100,000
  // characters has to.
  std::string uses;
  for (int i = 0; i < 2000; ++i)
    uses += "&e;";
  return R"(<?xml version="1.0"?><!DOCTYPE svg [<!ENTITY e ")" + std::string(100000, 'x') +
         R"(">]><svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10"><text>)" + uses +
         "</text></svg>";
}

void PrintTo(const BadFileCase& c, std::ostream* out) {
  *out << c.name;
}

class BadSvgTest : public SvgPicturesTest, public ::testing::WithParamInterface<BadFileCase> {};

TEST_P(BadSvgTest, HasNoBoxDrawsNothingAndIsLoggedOnce) {
  if (GetParam().content) art.write("bad.svg", *GetParam().content);
  canvas.clear(0xFFFFFF);
  // Capturing starts before the file is first used, since box() may already log the one expected
  // line.
  LogCapture log;
  const Picture picture("bad.svg", Rect{0, 0, 100, 100});
  EXPECT_EQ(pictures.box("bad.svg"), std::nullopt);
  for (int frame = 0; frame < 3; ++frame)
    draw(pictures, picture);
  // One call of box() and three draws ask for the file four times, so a single line means that the
  // failure is remembered and not met afresh each frame.
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(log.contains("[runtime] picture \"bad.svg\""));
  EXPECT_EQ(test::rgbAt(canvas.toImage(), 50, 50), test::kWhite);
  EXPECT_EQ(pictures.rasterisations(), 0u);
}

// OverOneMiB is 1,048,577 bytes, one more than the picture that the next test expects to see
// drawn, so together they pin the limit to the byte.
INSTANTIATE_TEST_SUITE_P(
    Files, BadSvgTest,
    ::testing::Values(BadFileCase{"Missing", std::nullopt},
                      BadFileCase{"NotXml", "this is not an svg file\x01\x02"},
                      BadFileCase{"Truncated", R"(<svg xmlns="http://www.w3.org/2000/svg" viewB)"},
                      BadFileCase{"NoSize", R"(<svg xmlns="http://www.w3.org/2000/svg"/>)"},
                      BadFileCase{"EntityUsedOften", entityUsedOften()},
                      BadFileCase{"OverOneMiB", squareOfBytes((1 << 20) + 1)}),
    [](const auto& info) { return std::string(info.param.name); });

// The padding is an XML comment, so the file stays a valid picture at exactly 1,048,576 bytes. Its
// rect names no fill, and SVG fills with black by default.
TEST_F(SvgPicturesTest, APictureOfOneMiBIsDrawn) {
  art.write("big.svg", squareOfBytes(1 << 20));
  EXPECT_EQ(pictures.box("big.svg"), (Rect{0, 0, 10, 10}));
  canvas.clear(0xFFFFFF);
  draw(pictures, Picture("big.svg", Rect{0, 0, 100, 100}));
  EXPECT_EQ(test::rgbAt(canvas.toImage(), 50, 50), test::kBlack);
}

// The two pictures are separate objects with the same file and box, drawn at different places, one
// of them between whole pixels. A count of 1 shows that neither the object nor its position
// decides which raster is used.
TEST_F(SvgPicturesTest, RasterisesOncePerScaleForRepeatedFrames) {
  const Picture disc("disc.svg", Rect{0, 0, 40, 40});
  const Picture twin("disc.svg", Rect{0, 0, 40, 40});
  for (int frame = 0; frame < 5; ++frame) {
    draw(pictures, disc, 1, 10, 10);
    draw(pictures, twin, 1, 100.5, 60.25);  // moving it costs no new raster
  }
  EXPECT_EQ(pictures.rasterisations(), 1u);

  // A slow zoom rasterises again only when it passes a step.
  for (double scale = 1.01; scale < 1.09; scale += 0.01)
    draw(pictures, disc, scale);
  // All the scales of the loop, from 1.01 to just under 1.09, share one further raster.
  EXPECT_EQ(pictures.rasterisations(), 2u);
  // Going back to scale 1 finds the first raster still kept, so the count stays at 2.
  draw(pictures, disc, 1);
  EXPECT_EQ(pictures.rasterisations(), 2u);
}

// The box around the pixels that are not white.
Rect inkBox(const Image& image) {
  // Starts inside out, so that the first pixel found replaces it; an image that is all white
  // returns it unchanged. A pixel counts as the square from (x, y) to (x + 1, y + 1), so ink that
  // ends with pixel 119 has its right edge at 120.
  Rect box{1e9, 1e9, -1e9, -1e9};
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x)
      if (test::rgbAt(image, x, y) != test::kWhite)
        box = box.united(Rect{double(x), double(y), x + 1.0, y + 1.0});
  return box;
}

// The square's box is centred on the origin, so it turns about its own middle. At scale 4 it is 40
// pixels wide and, when upright, covers 80 to 120 on both axes.
class TurnedPictureTest : public SvgPicturesTest {
 protected:
  // Draws the blue square turned by `degrees` about (100, 100) on a white canvas.
  Image turned(double degrees) {
    canvas.clear(0xFFFFFF);
    cairo_t* context = canvas.context();
    cairo_identity_matrix(context);
    cairo_translate(context, 100, 100);
    // cairo takes radians. The calls act on the picture in reverse order: it is scaled, then
    // turned, then moved to (100, 100).
    cairo_rotate(context, degrees * 3.14159265358979 / 180);
    cairo_scale(context, 4, 4);
    pictures.draw(context, square);
    return canvas.toImage();
  }

  const Picture square{"kitchen/square.svg", Rect{-5, -5, 5, 5}};
};

// Ten frames at ten different angles, 0 to 18 degrees, must not cost a raster each, nor may a
// moving picture be kept in its turned form.
TEST_F(TurnedPictureTest, WhileItTurnsItIsPaintedFromItsUprightRaster) {
  for (int degrees = 0; degrees < 20; degrees += 2)
    turned(degrees);
  EXPECT_EQ(pictures.rasterisations(), 1u);
  EXPECT_EQ(pictures.settledRasters(), 0u);
}

TEST_F(TurnedPictureTest, OnceStillItIsKeptTurnedInTheSamePlace) {
  const Image first = turned(30);
  EXPECT_EQ(pictures.settledRasters(), 0u);
  Image still = first;
  for (int frame = 0; frame < 5; ++frame)
    still = turned(30);
  // Keeping the picture turned does not add to this count; settledRasters() counts it instead.
  EXPECT_EQ(pictures.rasterisations(), 1u);
  EXPECT_EQ(pictures.settledRasters(), 1u);

  const Rect before = inkBox(first);
  const Rect after = inkBox(still);
  EXPECT_NEAR(after.left, before.left, 1);
  EXPECT_NEAR(after.top, before.top, 1);
  EXPECT_NEAR(after.right, before.right, 1);
  EXPECT_NEAR(after.bottom, before.bottom, 1);
  // 0.5236 is 30 degrees in radians. A square of side 40 turned that far has a bounding box 40 ×
  // (0.866 + 0.5) = 54.6 wide.
  EXPECT_NEAR(after.width(), 40 * (std::cos(0.5236) + std::sin(0.5236)), 2);
  EXPECT_EQ(test::rgbAt(still, 100, 100), test::kBlue);
  // Turned back by 30 degrees, the offset (18, 18) from the centre is about (24.6, 6.6). That lies
  // past the square's half width of 20, so blue here would mean that it was painted upright.
  EXPECT_EQ(test::rgbAt(still, 118, 118), test::kWhite);  // inside the upright square's corner
}

TEST_F(TurnedPictureTest, ArtWithGroupOpacityTurnsAndMirrorsLikeAnyOther) {
  // librsvg 2.54 fails on, or aborts over, a layer of opacity drawn turned past 45 degrees.
  art.write("kitchen/square.svg",
            R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10">)"
            R"(<rect width="10" height="10" fill="#0000ff"/><rect x="2" y="2" width="6")"
            R"( height="6" fill="#ffffff" opacity="0.5"/></svg>)");
  LogCapture log;
  for (double degrees : {90.0, 135.0, 180.0, 270.0}) {
    Image image;
    for (int frame = 0; frame < 4; ++frame)
      image = turned(degrees);
    // The pale inner square reaches 12 pixels from the centre and the blue one 20. An offset of 18
    // stays in the blue rim even at 135 degrees, where it is 12.7 along each of the square's axes.
    EXPECT_EQ(test::rgbAt(image, 100 + 18, 100), test::kBlue) << degrees << " degrees";
    // Half white over blue gives 127.5 for red and green and leaves blue at 255.
    EXPECT_TRUE(test::near(test::rgbAt(image, 100, 100), test::Rgb{128, 128, 255}))
        << degrees << " degrees";
  }
  EXPECT_TRUE(log.lines().empty());
}

// The x scale of -2 sends the red half, 0 to 10, to 100 down to 80 on the canvas and the empty
// half to 80 down to 60. Without the mirroring the picture would start at 100 and both checked
// pixels would be white.
TEST_F(TurnedPictureTest, AMirroredPictureIsDrawnMirrored) {
  canvas.clear(0xFFFFFF);
  art.write("half.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 20 10">)"
                        R"(<rect width="10" height="10" fill="#ff0000"/></svg>)");
  const Picture half("half.svg", Rect{0, 0, 20, 10});
  for (int frame = 0; frame < 4; ++frame) {  // through both ways of painting it
    cairo_t* context = canvas.context();
    cairo_identity_matrix(context);
    cairo_translate(context, 100, 50);
    cairo_scale(context, -2, 2);
    pictures.draw(context, half);
    const Image image = canvas.toImage();
    EXPECT_EQ(test::rgbAt(image, 90, 60), test::kRed) << "frame " << frame;
    EXPECT_EQ(test::rgbAt(image, 70, 60), test::kWhite) << "frame " << frame;
  }
}

TEST_F(SvgPicturesTest, KeepsItsRastersWithinItsBudget) {
  // One raster of the disc at scale 2 is 80 × 80 pixels of 4 bytes.
  const std::size_t oneRaster = 80 * 80 * 4;
  // A separate SvgPictures with a budget of 25,600 bytes, which the raster at scale 2 fills alone.
  // By the same sum the later ones take 6,400, 1,600 and 400 bytes: the first of them pushes the
  // big one out, and the three fit together.
  SvgPictures small(art.path(), oneRaster);
  const Picture disc("disc.svg", Rect{0, 0, 40, 40});
  for (double scale : {2.0, 1.0, 0.5, 0.25}) {
    draw(small, disc, scale);
    EXPECT_LE(small.cachedBytes(), oneRaster);
  }
  EXPECT_EQ(small.rasterisations(), 4u);
  draw(small, disc, 0.25);  // still kept
  EXPECT_EQ(small.rasterisations(), 4u);
  draw(small, disc, 2);  // pushed out by the later ones
  EXPECT_EQ(small.rasterisations(), 5u);
  EXPECT_LE(small.cachedBytes(), oneRaster);
}

TEST_F(SvgPicturesTest, DrawsTheSvgIntoThePicturesBox) {
  canvas.clear(0xFFFFFF);
  // The 10 × 10 square is stretched 10 times across and 5 times down. If its proportions were kept
  // it would be 50 pixels wide, and one of the two blue corners checked below would be white.
  const Picture stretched("kitchen/square.svg", Rect{20, 30, 120, 80});
  draw(pictures, stretched);
  const Image image = canvas.toImage();
  EXPECT_EQ(test::rgbAt(image, 21, 31), test::kBlue);
  EXPECT_EQ(test::rgbAt(image, 118, 78), test::kBlue);  // its last pixels are antialiased
  EXPECT_EQ(test::rgbAt(image, 19, 50), test::kWhite);
  EXPECT_EQ(test::rgbAt(image, 121, 50), test::kWhite);
  EXPECT_EQ(test::rgbAt(image, 60, 81), test::kWhite);
}

TEST_F(SvgPicturesTest, TextAnchoredAtItsMiddleStaysThereWhenTheAxesScaleApart) {
  art.write("total.svg",
            R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 60 20">)"
            R"(<text x="30" y="16" text-anchor="middle" font-size="16">26</text></svg>)");
  const Picture total("total.svg", Rect{0, 0, 60, 20});
  // The anchor at x 30 belongs at 10 + 30 × across, for example at 82 for 2.4. The largest scales
  // reach 190 across and 170 down, so the picture stays on the canvas and no cut edge shifts the
  // middle of the ink.
  for (const auto& [across, down] : {std::pair{2.0, 2.0}, {2.0, 3.0}, {3.0, 2.0}, {2.4, 8.0}}) {
    canvas.clear(0xFFFFFF);
    cairo_t* context = canvas.context();
    cairo_identity_matrix(context);
    cairo_translate(context, 10, 10);
    cairo_scale(context, across, down);
    for (int frame = 0; frame < 4; ++frame)  // through both ways of painting it
      pictures.draw(context, total);
    const Rect ink = inkBox(canvas.toImage());
    EXPECT_NEAR((ink.left + ink.right) / 2, 10 + 30 * across, 1.5)
        << "scaled " << across << " across and " << down << " down";
  }
}

// The scale across stays at 1 while the one down changes in every frame, so the smaller scale must
// not call for a new raster. It starts above zero because a scale of 0 puts a cairo context into
// an error state.
TEST_F(SvgPicturesTest, SquashingAPictureOnOneAxisRasterisesItOnce) {
  const Picture disc("disc.svg", Rect{0, 0, 40, 40});
  for (double down = 0.08; down <= 1; down += 0.04) {
    cairo_t* context = canvas.context();
    cairo_identity_matrix(context);
    cairo_scale(context, 1, down);
    pictures.draw(context, disc);
  }
  EXPECT_EQ(pictures.rasterisations(), 1u);
}

TEST_F(SvgPicturesTest, ZoomedPicturesStaySharp) {
  canvas.clear(0xFFFFFF);
  const Picture square("kitchen/square.svg", Rect{0, 0, 10, 10});
  draw(pictures, square, 15);  // rasterised at its zoom, not blown up from 10 × 10 pixels
  const Image image = canvas.toImage();
  // The square ends at 10 × 15 = 150. Ten pixels blown up with smoothing would blur that edge over
  // several pixels on both sides.
  EXPECT_EQ(test::rgbAt(image, 149, 75), test::kBlue);
  EXPECT_EQ(test::rgbAt(image, 151, 75), test::kWhite);
}

}  // namespace
}  // namespace rt
