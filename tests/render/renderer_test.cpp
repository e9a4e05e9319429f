/*
 * Draws small scenes and reads single pixels back, so each test states one rule of rendering:
 * order, transforms, alpha, brightness, bitmaps, text, or input that cannot be drawn. Tests build
 * on a shared fixture whose stage and canvas are the same size, which makes stage coordinates
 * pixel coordinates. They add objects, call frame and sample well inside or outside an edge, where
 * antialiasing does not reach. Exact equality is for unblended colours, and near is for the
 * results of blending or JPEG coding. Tests of caching count rasterisations instead of pixels.
 */
#include "runtime/render/renderer.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "runtime/bitmap.h"
#include "runtime/container.h"
#include "runtime/debug_log.h"
#include "runtime/image/image_codec.h"
#include "runtime/picture.h"
#include "runtime/render/object_camera.h"
#include "runtime/shape.h"
#include "runtime/stage.h"
#include "runtime/text_field.h"
#include "tests/render/art_folder.h"
#include "tests/render/pixels.h"

namespace rt {
namespace {

using test::kBlack;
using test::kBlue;
using test::kRed;
using test::kWhite;
using test::near;
using test::Rgb;
using test::rgbAt;

// Places the top left corner at x, y, so square(10, 10, 40) covers 10 to 50 on both axes.
std::shared_ptr<Shape> square(double x, double y, double side, std::uint32_t color = 0xFF0000) {
  auto shape = std::make_shared<Shape>(Shape::Kind::Rectangle, Rect{0, 0, side, side}, color);
  shape->setX(x);
  shape->setY(y);
  return shape;
}

// A renderer over a small stage and a folder of test pictures.
class RendererTest : public ::testing::Test {
 protected:
  // The pictures object already has the folder's path by now, but the files themselves arrive only
  // here, before a test draws its first frame.
  RendererTest() {
    art.write("disc.svg", test::kRedDisc);
    art.write("square.svg", test::kBlueSquare);
  }

  // Draws the stage as it stands at the call. The same canvas serves each frame, so a test may
  // change an object and call this again to see the difference.
  Image frame(std::uint32_t background = 0xFFFFFF) {
    renderer.render(stage, canvas, background);
    return canvas.toImage();
  }

  // Members are built in this order: pictures needs the folder's path, and the renderer needs both
  // pictures and text.
  test::ArtFolder art;
  SvgPictures pictures{art.path()};
  PangoText text;
  Renderer renderer{pictures, text};
  Stage stage{200, 100};
  Canvas canvas{200, 100};
};

TEST_F(RendererTest, DrawsShapesInDisplayOrderOverTheBackground) {
  stage.addChild(square(10, 10, 40, 0xFF0000));
  stage.addChild(square(30, 10, 40, 0x0000FF));
  auto disc = std::make_shared<Shape>(Shape::Kind::Ellipse, Rect{-20, -10, 20, 10}, 0x00FF00);
  disc->setX(150);
  disc->setY(50);
  stage.addChild(disc);
  const Image image = frame(0x000000);
  EXPECT_EQ(rgbAt(image, 20, 30), kRed);
  EXPECT_EQ(rgbAt(image, 40, 30), kBlue);  // the later child is on top
  EXPECT_EQ(rgbAt(image, 150, 50), (Rgb{0, 255, 0}));
  // The pixel's centre is 17.5 left of and 7.5 above the middle; (17.5/20)² + (7.5/10)² is about
  // 1.33, and above 1 is outside.
  EXPECT_EQ(rgbAt(image, 132, 42), kBlack);  // inside the ellipse's box, outside the ellipse
  EXPECT_EQ(rgbAt(image, 5, 5), kBlack);
}

TEST_F(RendererTest, ScalesTheStageToTheCanvasOnEachAxis) {
  // Twice the stage's width but the same height, so the square from 10 to 30 lands at x 20 to 60
  // and y 10 to 30.
  Canvas wide(400, 100);
  stage.addChild(square(10, 10, 20));
  renderer.render(stage, wide);
  const Image image = wide.toImage();
  EXPECT_EQ(rgbAt(image, 21, 11), kRed);
  EXPECT_EQ(rgbAt(image, 58, 28), kRed);
  EXPECT_EQ(rgbAt(image, 62, 20), kWhite);  // the square is 40 canvas pixels wide, not 20
  EXPECT_EQ(rgbAt(image, 40, 32), kWhite);  // and 20 high
}

TEST_F(RendererTest, RotatedSquareCoversWhatItsUnrotatedTwinDoesNot) {
  // The box is centred on the origin so that rotation turns the square in place around (100, 50).
  auto centred = [](double rotation) {
    auto shape = std::make_shared<Shape>(Shape::Kind::Rectangle, Rect{-20, -20, 20, 20});
    shape->setX(100);
    shape->setY(50);
    shape->setRotation(rotation);
    return shape;
  };
  auto plain = stage.addChild(centred(0));
  Image image = frame();
  EXPECT_EQ(rgbAt(image, 125, 50), kWhite);  // past the square's side
  EXPECT_EQ(rgbAt(image, 117, 67), kBlack);  // near its corner
  // Without this the upright square would still cover the corner that must now be white.
  stage.removeChild(*plain);
  stage.addChild(centred(45));
  image = frame();
  // Half the diagonal is 20 × √2, about 28.3. The point (117, 67) lies some 35 away when both axes
  // are added up, beyond the diamond's slanted side.
  EXPECT_EQ(rgbAt(image, 125, 50), kBlack);  // the diamond reaches 28 pixels out
  EXPECT_EQ(rgbAt(image, 117, 67), kWhite);
}

TEST_F(RendererTest, HalfTransparentRedOverWhiteIsPink) {
  auto shape = stage.addChild(square(10, 10, 40));
  shape->setAlpha(0.5);
  // Red stays at 255, while green and blue fall halfway from 255 to 0.
  EXPECT_TRUE(near(rgbAt(frame(), 30, 30), Rgb{255, 128, 128}));
}

// Two red squares overlapping at (35..50, 10..50): faded one by one, the overlap shows darker;
// faded together as a container, it does not.
struct OverlapCase {
  const char* name;
  double containerAlpha;
  double childAlpha;
  Rgb alone;
  Rgb overlap;
};

void PrintTo(const OverlapCase& c, std::ostream* out) {
  *out << c.name;
}

class OverlapTest : public RendererTest, public ::testing::WithParamInterface<OverlapCase> {};

TEST_P(OverlapTest, FadesOverlappingChildrenAsTheStageDoes) {
  const OverlapCase& c = GetParam();
  auto group = stage.addChild(std::make_shared<Container>());
  group->setAlpha(c.containerAlpha);
  // addChild hands back the child, so this alpha belongs to the square and not to the group.
  group->addChild(square(10, 10, 40))->setAlpha(c.childAlpha);
  group->addChild(square(35, 10, 40))->setAlpha(c.childAlpha);
  const Image image = frame();
  EXPECT_TRUE(near(rgbAt(image, 20, 30), c.alone)) << rgbAt(image, 20, 30);
  EXPECT_TRUE(near(rgbAt(image, 42, 30), c.overlap)) << rgbAt(image, 42, 30);
}

// With children at half, the overlap's green goes 255, 128, 64. With both at half, the two
// children cover three quarters of the overlap and the group halves that to 0.375, leaving 255 ×
// 0.625, about 159; a lone child covers a quarter and leaves 191.
INSTANTIATE_TEST_SUITE_P(
    Alpha, OverlapTest,
    ::testing::Values(OverlapCase{"GroupAtHalf", 0.5, 1, {255, 128, 128}, {255, 128, 128}},
                      OverlapCase{"ChildrenAtHalf", 1, 0.5, {255, 128, 128}, {255, 64, 64}},
                      OverlapCase{"BothAtHalf", 0.5, 0.5, {255, 191, 191}, {255, 159, 159}},
                      OverlapCase{"GroupTransparent", 0, 1, kWhite, kWhite}),
    [](const auto& info) { return std::string(info.param.name); });

// Half of a half covers a quarter, so green and blue keep 255 × 0.75, about 191.
TEST_F(RendererTest, NestedAlphaMultipliesDownTheTree) {
  auto outer = stage.addChild(std::make_shared<Container>());
  auto inner = outer->addChild(std::make_shared<Container>());
  inner->addChild(square(10, 10, 40));
  outer->setAlpha(0.5);
  inner->setAlpha(0.5);
  EXPECT_TRUE(near(rgbAt(frame(), 30, 30), Rgb{255, 191, 191}));
}

// Covers three ways of vanishing: the object's own flag, its parent's flag, and an alpha of zero.
// Each sampled x is the middle of one square.
TEST_F(RendererTest, InvisibleObjectsAndWhatIsInsideThemAreNotDrawn) {
  stage.addChild(square(10, 10, 20))->setVisible(false);
  auto hidden = stage.addChild(std::make_shared<Container>());
  hidden->addChild(square(60, 10, 20));
  hidden->setVisible(false);
  stage.addChild(square(110, 10, 20))->setAlpha(0);
  const Image image = frame();
  for (int x : {20, 70, 120})
    EXPECT_EQ(rgbAt(image, x, 20), kWhite) << "at x " << x;
}

// Brightness runs from -1, all black, through 0, unchanged, to 1, all white. At 0.5 the red's
// empty channels rise halfway, from 0 to 128.
struct BrightnessCase {
  const char* name;
  double brightness;
  std::uint32_t background;
  Rgb ink;  // what the disc's red becomes
};

void PrintTo(const BrightnessCase& c, std::ostream* out) {
  *out << c.name;
}

class BrightnessTest : public RendererTest, public ::testing::WithParamInterface<BrightnessCase> {};

TEST_P(BrightnessTest, ChangesTheInkAndKeepsTransparentPartsTransparent) {
  const BrightnessCase& c = GetParam();
  auto disc = stage.addChild(std::make_shared<Picture>("disc.svg", Rect{0, 0, 40, 40}));
  disc->setX(10);
  disc->setY(10);
  disc->setBrightness(c.brightness);
  const Image image = frame(c.background);
  EXPECT_TRUE(near(rgbAt(image, 30, 30), c.ink)) << rgbAt(image, 30, 30);
  // This point is about 25 units from the disc's centre, whose radius is 16. If brightness also
  // coloured transparent pixels, the corner would turn white or black against its opposite
  // background.
  EXPECT_EQ(rgbAt(image, 12, 12), test::rgbOf(c.background));  // the disc's transparent corner
}

INSTANTIATE_TEST_SUITE_P(Brightness, BrightnessTest,
                         ::testing::Values(BrightnessCase{"White", 1, 0x000000, kWhite},
                                           BrightnessCase{"Black", -1, 0xFFFFFF, kBlack},
                                           BrightnessCase{"Half", 0.5, 0x000000, {255, 128, 128}},
                                           BrightnessCase{"None", 0, 0x000000, kRed}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RendererTest, BrightnessOfAContainerAppliesToAllOfIt) {
  auto group = stage.addChild(std::make_shared<Container>());
  group->addChild(square(10, 10, 20, 0xFF0000));
  group->addChild(square(40, 10, 20, 0x0000FF));
  group->setBrightness(1);
  // Both children become white first and are then faded over black, which gives 128 whatever their
  // own colours were. The gap between them must stay black.
  group->setAlpha(0.5);
  const Image image = frame(0x000000);
  EXPECT_TRUE(near(rgbAt(image, 20, 20), Rgb{128, 128, 128})) << rgbAt(image, 20, 20);
  EXPECT_TRUE(near(rgbAt(image, 50, 20), Rgb{128, 128, 128})) << rgbAt(image, 50, 20);
  EXPECT_EQ(rgbAt(image, 35, 20), kBlack);
}

// The square picture is stretched to a box of 40 by 20 units, without keeping its proportions.
// Fitted by its height instead, it would cover only x 100 to 140, and the samples near both ends
// would be white.
TEST_F(RendererTest, PictureFillsItsBoxThroughItsTransform) {
  auto picture = stage.addChild(std::make_shared<Picture>("square.svg", Rect{-10, -10, 30, 10}));
  picture->setX(100);
  picture->setY(50);
  picture->setScaleX(2);
  const Image image = frame();
  EXPECT_EQ(rgbAt(image, 82, 42), kBlue);   // box left −10, scaled twice: from x 80
  EXPECT_EQ(rgbAt(image, 158, 58), kBlue);  // to x 160
  EXPECT_EQ(rgbAt(image, 78, 50), kWhite);
  EXPECT_EQ(rgbAt(image, 162, 50), kWhite);
  EXPECT_EQ(rgbAt(image, 100, 62), kWhite);
}

// A scale of zero makes a matrix that cannot be inverted. cairo puts a context given such a matrix
// into a lasting error state, after which nothing more is drawn, so the blue square added last
// shows whether that was avoided.
TEST_F(RendererTest, AFlatObjectDrawsNothingAndSpoilsNothingAfterIt) {
  stage.addChild(square(10, 10, 20))->setScaleX(0);
  auto picture = stage.addChild(std::make_shared<Picture>("square.svg", Rect{0, 0, 10, 10}));
  picture->setScaleY(0);
  stage.addChild(square(50, 10, 20, 0x0000FF));
  const Image image = frame();
  EXPECT_EQ(rgbAt(image, 10, 20), kWhite);
  EXPECT_EQ(rgbAt(image, 60, 20), kBlue);
}

// Ellipses far larger than any canvas, by their box or by a scale above them.
struct HugeEllipse {
  std::string name;
  Rect box;
  double scale;
};

class HugeEllipseTest : public RendererTest, public ::testing::WithParamInterface<HugeEllipse> {};

// These sizes are far beyond the range of cairo's fixed-point coordinates. The check is on the
// ordinary square drawn afterwards; how the ellipse itself looks is left open.
TEST_P(HugeEllipseTest, IsDrawnAtOnceAndSpoilsNothingAfterIt) {
  auto holder = stage.addChild(std::make_shared<Container>());
  holder->setScaleX(GetParam().scale);
  holder->setScaleY(GetParam().scale);
  holder->addChild(std::make_shared<Shape>(Shape::Kind::Ellipse, GetParam().box, 0x00FF00));
  stage.addChild(square(50, 10, 20, 0x0000FF));
  const Image image = frame();
  EXPECT_EQ(rgbAt(image, 60, 20), kBlue);
}

INSTANTIATE_TEST_SUITE_P(HugeEllipses, HugeEllipseTest,
                         ::testing::Values(HugeEllipse{"WideBox", Rect{-40, -20, 4e62, 20}, 1},
                                           HugeEllipse{"RoundBox", Rect{-1e40, -1e40, 1e40, 1e40},
                                                       1},
                                           HugeEllipse{"ScaledUp", Rect{-20, -10, 20, 10}, 1e45}),
                         [](const auto& info) { return info.param.name; });

// Two pixels stretched to 100 units meet at x 50. Unsmoothed, the colour flips exactly there;
// smoothed, the middle must hold a good share of both.
TEST_F(RendererTest, BitmapsShowHardPixelsWithoutSmoothingAndBlendWithIt) {
  auto image = std::make_shared<Image>(2, 1);
  image->at(0, 0) = 0xFFFF0000;
  image->at(1, 0) = 0xFF0000FF;
  auto bitmap = stage.addChild(std::make_shared<Bitmap>(image, 100, 50, false));
  Image hard = frame();
  EXPECT_EQ(rgbAt(hard, 1, 25), kRed);
  EXPECT_EQ(rgbAt(hard, 49, 25), kRed);
  EXPECT_EQ(rgbAt(hard, 50, 25), kBlue);
  EXPECT_EQ(rgbAt(hard, 99, 25), kBlue);
  EXPECT_EQ(rgbAt(hard, 100, 25), kWhite);

  // Switched on the bitmap already drawn, so the next frame has to take up the new setting.
  bitmap->setSmoothing(true);
  Image smooth = frame();
  EXPECT_EQ(rgbAt(smooth, 1, 25), kRed);  // the edges do not fade into the background
  EXPECT_EQ(rgbAt(smooth, 99, 25), kBlue);
  const Rgb middle = rgbAt(smooth, 50, 25);
  EXPECT_GT(middle.r, 64);
  EXPECT_GT(middle.b, 64);
}

TEST_F(RendererTest, ABitmapWhosePixelsDoNotFitItsSizeIsLoggedOnce) {
  auto broken = std::make_shared<Image>(4, 4);
  // A 4 × 4 image needs 16 pixels; three are left while width and height still claim the full
  // size.
  broken->pixels.resize(3);
  stage.addChild(std::make_shared<Bitmap>(broken));
  LogCapture log;
  frame();
  // The second frame meets the same bitmap and must not repeat the message.
  frame();
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(log.contains("[runtime] renderer: a bitmap"));
}

// One disc ends at x -20, the other starts at y 150 below a canvas 100 high. Both stay visible
// objects, so only their position can spare the work.
TEST_F(RendererTest, ObjectsOffTheCanvasAreNotRasterised) {
  stage.addChild(std::make_shared<Picture>("disc.svg", Rect{0, 0, 40, 40}))->setX(-60);
  stage.addChild(std::make_shared<Picture>("disc.svg", Rect{0, 0, 40, 40}))->setY(150);
  frame();
  EXPECT_EQ(pictures.rasterisations(), 0u);
}

TEST_F(RendererTest, DrawObjectDrawsItInItsOwnSpaceOverTheBackground) {
  auto dish = std::make_shared<Container>();
  dish->addChild(square(10, 10, 20));
  dish->setX(150);
  dish->setY(80);
  dish->setRotation(30);
  dish->setScaleX(3);
  dish->setAlpha(0.2);
  dish->setVisible(false);  // hidden on the stage while its picture is shown
  stage.addChild(dish);

  // Position, rotation, scale, alpha and visibility of the dish itself are all left out, so its
  // child appears at its plain 10 to 30 in full red.
  const Image image = renderer.drawObject(*dish, 40, 30, 0x0000FF);
  ASSERT_EQ(image.width, 40);
  ASSERT_EQ(image.height, 30);
  EXPECT_EQ(rgbAt(image, 11, 11), kRed);
  EXPECT_EQ(rgbAt(image, 29, 29), kRed);
  EXPECT_EQ(rgbAt(image, 5, 5), kBlue);
  EXPECT_EQ(rgbAt(image, 35, 20), kBlue);
  EXPECT_EQ(image.at(5, 5) >> 24, 0xFFu);  // opaque
}

TEST_F(RendererTest, DrawObjectOfAnUnusableSizeGivesAnEmptyImage) {
  LogCapture log;
  EXPECT_TRUE(renderer.drawObject(*square(0, 0, 10), -5, 10).empty());
  EXPECT_TRUE(log.contains("[runtime] canvas"));
}

// The camera keeps its canvas: a second picture shows only its own object, and a picture of
// another size is made at that size.
TEST_F(RendererTest, TheCameraTakesEachPictureAfreshOnWhite) {
  auto red = std::make_shared<Container>();
  red->addChild(square(10, 10, 20, 0xFF0000));
  auto blue = std::make_shared<Container>();
  blue->addChild(square(30, 10, 20, 0x0000FF));
  ObjectCamera camera(renderer);
  const std::optional<Image> first = decodeImage(camera.jpeg(*red, 60, 40, 100));
  const std::optional<Image> second = decodeImage(camera.jpeg(*blue, 60, 40, 100));
  ASSERT_TRUE(first && second);
  EXPECT_TRUE(near(rgbAt(*first, 15, 15), kRed));
  // The first picture's red square covered this point; the second's blue one starts at x 30.
  EXPECT_TRUE(near(rgbAt(*second, 15, 15), kWhite)) << "nothing left of the picture before";
  EXPECT_TRUE(near(rgbAt(*second, 40, 20), kBlue));
  EXPECT_EQ(decodeImage(camera.jpeg(*blue, 80, 20, 100))->width, 80);
  LogCapture log;
  // A width of zero yields no bytes at all, and the failure is logged.
  EXPECT_TRUE(camera.jpeg(*blue, 0, 20, 100).empty());
  EXPECT_FALSE(log.lines().empty());
}

TEST_F(RendererTest, TextFieldsAreDrawnInTheirBoxAndKeptAsRasters) {
  auto field = std::make_shared<TextField>(180, 40);
  TextFormat format;
  format.size = 28;
  format.color = 0x000000;
  field->setFormat(format);
  field->setText("Brisolde");
  field->setX(10);
  field->setY(10);
  stage.addChild(field);

  const Image image = frame();
  // Counts dark pixels, so that an empty field cannot pass, and checks that each lies within the
  // field's box.
  int inked = 0;
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 200; ++x)
      if (rgbAt(image, x, y).r < 128) {
        ++inked;
        EXPECT_TRUE(x >= 10 && x < 190 && y >= 10 && y < 50) << "ink outside the field at " << x;
      }
  EXPECT_GT(inked, 100);

  frame();
  // The unchanged text reuses the raster of the first frame; a new text needs a second one.
  EXPECT_EQ(renderer.textRasters().rasterisations(), 1u);
  field->setText("Brisolde!");
  frame();
  EXPECT_EQ(renderer.textRasters().rasterisations(), 2u);
}

TEST_F(RendererTest, HalfTransparentTextIsLighter) {
  auto field = std::make_shared<TextField>(180, 60);
  TextFormat format;
  format.size = 48;
  format.bold = true;
  field->setFormat(format);
  field->setText("WWW");
  stage.addChild(field);
  // Renders anew at each call, so the alpha set between the two calls takes effect. The large bold
  // letters have strokes wide enough to hold fully inked pixels, free of antialiasing.
  auto darkest = [&] {
    const Image image = frame();
    int least = 255;
    for (int y = 0; y < 60; ++y)
      for (int x = 0; x < 180; ++x)
        least = std::min(least, rgbAt(image, x, y).g);
    return least;
  };
  EXPECT_LT(darkest(), 10);
  field->setAlpha(0.5);
  // Black at half alpha over white comes to about 128.
  EXPECT_TRUE(std::abs(darkest() - 128) < 8);
}

}  // namespace
}  // namespace rt
