/*
 * Checks that a container's window cuts what the container draws, with the window given in the
 * coordinates of its parent. The fixture builds a green wall with a menu and a strip before it; a
 * test puts content in the strip, renders the stage and counts the pixels that are not wall inside
 * and outside the place where the window should be. Ink outside means that a way of drawing
 * escaped the cut, and too little inside means that the window moved or cut too much.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "runtime/bitmap.h"
#include "runtime/container.h"
#include "runtime/picture.h"
#include "runtime/render/renderer.h"
#include "runtime/shape.h"
#include "runtime/stage.h"
#include "runtime/text_field.h"
#include "tests/render/art_folder.h"
#include "tests/render/pixels.h"

namespace rt {
namespace {

using test::kRed;
using test::kWhite;
using test::Rgb;
using test::rgbAt;

// The same green in the two forms used here, for filling a shape and for comparing pixels. They
// must agree, or inkOf() takes the wall itself for ink.
constexpr std::uint32_t kWallColour = 0x00FF00;
constexpr Rgb kWall{0, 255, 0};

std::shared_ptr<Shape> filled(Rect box, std::uint32_t colour = 0xFF0000) {
  return std::make_shared<Shape>(Shape::Kind::Rectangle, box, colour);
}

// stage 200 × 100
//   wall       green, all of the stage
//   menu       at (20, 20)
//     strip    window (0, 0)..(100, 40) of the menu: on the stage (20, 20)..(120, 60)
//       content  (0, -20)..(300, 60) of the strip, wider and taller than the window
class WindowTest : public ::testing::Test {
 protected:
  // The window (0, 0)..(100, 40) moved by the menu's (20, 20), which makes 100 × 40 = 4,000
  // pixels.
  static constexpr Rect kWindowOnStage{20, 20, 120, 60};

  WindowTest() {
    art.write("red.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10">)"
                         R"(<rect width="10" height="10" fill="#ff0000"/></svg>)");
    art.write("disc.svg", test::kRedDisc);
    // Added first, so that it lies behind the menu. It is opaque and covers the stage, so each
    // frame also paints over the ink of the one before.
    stage.addChild(filled({0, 0, 200, 100}, kWallColour));
    stage.addChild(menu);
    menu->setX(20);
    menu->setY(20);
    menu->addChild(strip);
    strip->setWindow(Rect{0, 0, 100, 40});
  }

  Image frame() {
    renderer.render(stage, canvas);
    return canvas.toImage();
  }

  // The pixels outside `window` that are not the wall's, and those inside that are not.
  struct Count {
    int inkOutside = 0;
    int inkInside = 0;
  };
  // Pixels are tested at their centres, so none falls on a window edge at a whole coordinate. With
  // a right edge of 120, pixel 119 is tested at 119.5 and is inside, and pixel 120 at 120.5 is
  // outside.
  static Count inkOf(const Image& image, Rect window) {
    Count count;
    for (int y = 0; y < image.height; ++y)
      for (int x = 0; x < image.width; ++x)
        if (rgbAt(image, x, y) != kWall)
          ++(window.contains({x + 0.5, y + 0.5}) ? count.inkInside : count.inkOutside);
    return count;
  }

  test::ArtFolder art;
  SvgPictures pictures{art.path()};
  PangoText text;
  // Built from pictures and text, so it has to be declared after them.
  Renderer renderer{pictures, text};
  Stage stage{200, 100};
  Canvas canvas{200, 100};
  std::shared_ptr<Container> menu = std::make_shared<Container>();
  std::shared_ptr<Container> strip = std::make_shared<Container>();
};

// Every way of drawing is cut, the kept rasters of pictures and texts and the layers of faded or
// brightened groups too, and the window stays put when the strip slides.
TEST_F(WindowTest, ShowsTheContentOnlyInsideItWhereverTheChildSlides) {
  const struct {
    const char* what;
    std::function<std::shared_ptr<DisplayObject>()> content;
  } cases[] = {
      {"a shape",
       [] {
         return filled({0, -20, 300, 60});
       }},
      {"a stretched picture",
       [] {
         return std::make_shared<Picture>("red.svg", Rect{0, -20, 300, 60});
       }},
      {"a bitmap",
       [] {
         auto image = std::make_shared<Image>(2, 1);
         image->at(0, 0) = image->at(1, 0) = 0xFFFF0000;
         auto bitmap = std::make_shared<Bitmap>(image, 300, 80);
         // A bitmap, like the text field below, starts at its own origin, so it is moved up by 20
         // to span -20 to 60 like the other contents.
         bitmap->setY(-20);
         return bitmap;
       }},
      {"a text field",
       [] {
         auto field = std::make_shared<TextField>(300, 80);
         TextFormat format;
         format.size = 60;
         format.bold = true;
         field->setFormat(format);
         field->setText("WWWWWWWW");
         field->setY(-20);
         return field;
       }},
      {"a faded group",
       [] {
         auto group = std::make_shared<Container>();
         // The two shapes overlap from 100 to 200, so the group has to be faded as one layer and
         // not child by child.
         group->addChild(filled({0, -20, 200, 60}));
         group->addChild(filled({100, -20, 300, 60}));
         group->setAlpha(0.5);
         return group;
       }},
      {"a darkened group",
       [] {
         auto group = std::make_shared<Container>();
         group->addChild(filled({0, -20, 300, 60}));
         group->setBrightness(-0.5);
         return group;
       }},
  };
  for (const auto& c : cases) {
    strip->removeChildren();
    strip->addChild(c.content());
    // At -150 the content runs from 20 - 150 = -130 to 170 on the stage and still covers the
    // window's 20 to 120. A window that slid along would end at -30, off the stage.
    for (double x : {0.0, -150.0}) {
      SCOPED_TRACE(std::string(c.what) + " at x " + std::to_string(x));
      strip->setX(x);
      Image image;
      for (int f = 0; f < 4; ++f)  // so that pictures are painted from a kept raster too
        image = frame();
      const Count ink = inkOf(image, kWindowOnStage);
      EXPECT_EQ(ink.inkOutside, 0);
      // A low bound out of 4,000 pixels, since letters leave gaps that the other contents do not.
      EXPECT_GT(ink.inkInside, 200);
    }
  }
  EXPECT_GE(pictures.settledRasters(), 1u) << "the stretched picture came from a kept raster";
}

// Scaled twice, the window's right edge comes to 20 + 50 × 2 = 120 and its bottom to 20 + 20 × 2 =
// 60. Turned a quarter, a point (x, y) of the menu lands at (150 - y, 10 + x), so a window of 40 ×
// 20 stands upright from (130, 10) to (150, 50).
TEST_F(WindowTest, IsInTheParentsCoordinates) {
  const struct {
    const char* what;
    Placement menuAt;
    Rect window;   // of the menu
    Rect onStage;  // where that comes to
  } cases[] = {
      {"a menu scaled twice",
       {.x = 20, .y = 20, .scaleX = 2, .scaleY = 2},
       {0, 0, 50, 20},
       {20, 20, 120, 60}},
      {"a menu turned a quarter",
       {.x = 150, .y = 10, .rotation = 90},
       {0, 0, 40, 20},
       {130, 10, 150, 50}},
  };
  // Large enough to cover either window, so that each pixel inside must be ink and the count can
  // be exact.
  strip->addChild(filled({-500, -500, 500, 500}));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case sets the whole placement, so nothing of the case before it is left over.
    menu->setX(c.menuAt.x);
    menu->setY(c.menuAt.y);
    menu->setScaleX(c.menuAt.scaleX);
    menu->setScaleY(c.menuAt.scaleY);
    menu->setRotation(c.menuAt.rotation);
    strip->setWindow(c.window);
    const Count ink = inkOf(frame(), c.onStage);
    EXPECT_EQ(ink.inkOutside, 0);
    EXPECT_EQ(ink.inkInside, int(c.onStage.width() * c.onStage.height()));
  }
}

// On the stage the button's window is (70, 0)..(220, 50) and the strip's is (20, 20)..(120, 60).
TEST_F(WindowTest, NestedWindowsShowOnlyWhereBothAre) {
  // The button's window, in the strip's coordinates, reaches past the strip's on the right and
  // above it, and ends above its bottom: only (70, 20)..(120, 50) on the stage is in both.
  auto button = strip->addChild(std::make_shared<Container>());
  button->addChild(filled({0, -20, 300, 60}));
  button->setWindow(Rect{50, -20, 200, 30});
  const Image image = frame();
  const Count ink = inkOf(image, {70, 20, 120, 50});
  EXPECT_EQ(ink.inkOutside, 0);
  EXPECT_EQ(ink.inkInside, 50 * 30);
  EXPECT_EQ(rgbAt(image, 90, 40), kRed);
}

TEST_F(WindowTest, ContentWhollyOutsideItIsNotRasterised) {
  // The disc spans 170 to 210 on the stage: partly on the canvas, which ends at 200, but past the
  // window's edge at 120. A test against the canvas alone would still rasterise it.
  strip->addChild(std::make_shared<Picture>("disc.svg", Rect{0, 0, 40, 40}))->setX(150);
  const Count ink = inkOf(frame(), kWindowOnStage);
  EXPECT_EQ(ink.inkOutside, 0);
  EXPECT_EQ(pictures.rasterisations(), 0u) << "the disc is on the canvas, but not in the window";
}

TEST_F(WindowTest, DrawObjectCutsTheWindowsInsideItAndLeavesOutItsOwn) {
  strip->addChild(filled({0, -20, 300, 60}));
  // The wall is not part of the menu, so what the window hides comes out white here and not green.
  const Image ofMenu = renderer.drawObject(*menu, 200, 100);
  EXPECT_EQ(rgbAt(ofMenu, 50, 20), kRed);
  EXPECT_EQ(rgbAt(ofMenu, 150, 20), kWhite) << "outside the strip's window";
  const Image ofStrip = renderer.drawObject(*strip, 200, 100);
  EXPECT_EQ(rgbAt(ofStrip, 150, 20), kRed) << "its own window goes with its placement";
}

}  // namespace
}  // namespace rt
