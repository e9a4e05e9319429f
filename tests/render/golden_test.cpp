/*
 * Guards the look of the whole renderer at once, so a change in any drawing path shows up as
 * differing pixels. The test writes its one SVG into a temporary folder, lets buildScene fill the
 * stage, and draws that onto a canvas of the same size, so one stage unit is one pixel. From there
 * it either replaces the committed picture and skips, or loads it and compares pixel by pixel. On
 * a mismatch it leaves its own drawing in the temporary directory for viewing.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "runtime/bitmap.h"
#include "runtime/container.h"
#include "runtime/picture.h"
#include "runtime/render/renderer.h"
#include "runtime/shape.h"
#include "runtime/stage.h"
#include "runtime/text_field.h"
#include "tests/render/art_folder.h"
#include "tests/render/pixels.h"

// Renders a small scene of every kind of object and compares it with a committed picture.
// BRISOLDE_UPDATE_GOLDEN=1 writes the picture anew (look at it before committing it).

namespace rt {
namespace {

const std::filesystem::path kGolden =
    std::filesystem::path(BRISOLDE_RENDER_GOLDEN_DIR) / "scene.png";
constexpr int kTolerance = 8;  // per channel: cairo and pixman versions round a little apart

constexpr std::string_view kPot =
    R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="-30 -40 60 60">)"
    R"(<rect x="-26" y="-20" width="52" height="34" rx="6" fill="#8a8f99" stroke="#3b3f46")"
    R"( stroke-width="3"/><rect x="-30" y="-26" width="60" height="8" rx="3" fill="#5d626b"/>)"
    R"(<circle cx="0" cy="-32" r="5" fill="#e07a1f"/></svg>)";

// The box is in the shape's own coordinates, while x and y place its origin in the parent. A box
// centred on zero therefore turns about its middle.
std::shared_ptr<Shape> rectangle(Rect box, std::uint32_t color, double x = 0, double y = 0) {
  auto shape = std::make_shared<Shape>(Shape::Kind::Rectangle, box, color);
  shape->setX(x);
  shape->setY(y);
  return shape;
}

// Even sums of x and y are yellow, odd ones green, so the corner (0, 0) is yellow.
std::shared_ptr<Image> checkerboard() {
  auto image = std::make_shared<Image>(4, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x)
      image->at(x, y) = (x + y) % 2 ? 0xFF2E7D32 : 0xFFFFEB3B;
  return image;
}

void buildScene(Stage& stage) {
  stage.addChild(rectangle({0, 0, 320, 40}, 0xFFE0B2));
  auto plate = std::make_shared<Shape>(Shape::Kind::Ellipse, Rect{-40, -25, 40, 25}, 0x90CAF9);
  plate->setX(60);
  plate->setY(120);
  stage.addChild(plate);

  auto pot = stage.addChild(std::make_shared<Picture>("pot.svg", Rect{-30, -40, 30, 20}));
  pot->setX(60);
  pot->setY(110);
  auto tilted = stage.addChild(std::make_shared<Picture>("pot.svg", Rect{-30, -40, 30, 20}));
  tilted->setX(150);
  tilted->setY(120);
  tilted->setRotation(-25);
  tilted->setScaleX(0.8);
  tilted->setScaleY(0.8);

  // Four pixels across 48 units make cells of 12 units, hard-edged here and blended in the
  // smoothed copy.
  auto tiles = stage.addChild(std::make_shared<Bitmap>(checkerboard(), 48, 48, false));
  tiles->setX(200);
  tiles->setY(60);
  auto soft = stage.addChild(std::make_shared<Bitmap>(checkerboard(), 48, 48, true));
  soft->setX(260);
  soft->setY(60);

  auto rotated = stage.addChild(rectangle({-15, -15, 15, 15}, 0x6A1B9A, 230, 145));
  rotated->setRotation(30);
  // Overlaps the turned square, which reaches about 20.5 units from its centre at x 230, so the
  // fade is seen over another object as well as over the background.
  auto ghost = stage.addChild(rectangle({0, 0, 60, 30}, 0xD32F2F, 240, 130));
  ghost->setAlpha(0.5);

  // The children overlap at (120..140, 155..170) on the stage. Faded as one group, the orange
  // hides the red there; faded one by one, the red would show through.
  auto sauce = stage.addChild(std::make_shared<Container>());
  sauce->setX(100);
  sauce->setY(150);
  sauce->setAlpha(0.6);
  sauce->addChild(rectangle({0, 0, 40, 20}, 0xC62828));
  sauce->addChild(rectangle({20, 5, 60, 25}, 0xEF6C00));

  auto title = std::make_shared<TextField>(300, 30);
  TextFormat format;
  format.size = 22;
  format.bold = true;
  format.color = 0x4E342E;
  title->setFormat(format);
  title->setText("Brisolde kitchen");
  title->setX(10);
  title->setY(6);
  stage.addChild(title);
}

TEST(GoldenScene, MatchesTheCommittedPicture) {
  test::ArtFolder art;
  art.write("pot.svg", kPot);
  SvgPictures pictures(art.path());
  PangoText text;
  Renderer renderer(pictures, text);
  Stage stage(320, 180);
  buildScene(stage);
  Canvas canvas(320, 180);
  renderer.render(stage, canvas, 0xFAFAFA);

  const char* update = std::getenv("BRISOLDE_UPDATE_GOLDEN");
  // Only the exact value 1 updates the picture. The skip ends the test here, so a run that writes
  // never counts as a passed comparison.
  if (update && std::string(update) == "1") {
    ASSERT_EQ(cairo_surface_write_to_png(canvas.surface(), kGolden.c_str()), CAIRO_STATUS_SUCCESS);
    GTEST_SKIP() << "wrote " << kGolden;
  }

  SurfacePtr golden(cairo_image_surface_create_from_png(kGolden.c_str()));
  // cairo reports a missing or broken file through the surface's status, not a null pointer, so
  // this must come before the data is read.
  ASSERT_EQ(cairo_surface_status(golden.get()), CAIRO_STATUS_SUCCESS) << "cannot read " << kGolden;
  ASSERT_EQ(cairo_image_surface_get_width(golden.get()), canvas.width());
  ASSERT_EQ(cairo_image_surface_get_height(golden.get()), canvas.height());
  const unsigned char* expected = cairo_image_surface_get_data(golden.get());
  const int expectedStride = cairo_image_surface_get_stride(golden.get());
  const Image actual = canvas.toImage();

  int differing = 0;
  std::string first;
  for (int y = 0; y < actual.height; ++y) {
    // Stride counts bytes, so the row is found before the cast to 32-bit words.
    const auto* row = reinterpret_cast<const std::uint32_t*>(expected + y * expectedStride);
    for (int x = 0; x < actual.width; ++x) {
      const test::Rgb want = test::rgbOf(row[x]);
      const test::Rgb got = test::rgbAt(actual, x, y);
      if (test::near(got, want, kTolerance)) continue;
      // Counts each differing pixel but describes only the first, in row order.
      if (differing++ == 0) {
        std::ostringstream where;
        where << "(" << x << ", " << y << "): " << got << " where the picture has " << want;
        first = where.str();
      }
    }
  }
  if (differing > 0) {
    const auto written = std::filesystem::temp_directory_path() / "render-scene-actual.png";
    cairo_surface_write_to_png(canvas.surface(), written.c_str());
    ADD_FAILURE() << differing << " pixels differ, first at " << first << "; this run drew "
                  << written;
  }
}

}  // namespace
}  // namespace rt
