#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/art/art_loader.h"
#include "runtime/clip.h"
#include "runtime/container.h"
#include "runtime/library.h"
#include "runtime/render/renderer.h"
#include "runtime/stage.h"
#include "tests/render/art_folder.h"
#include "tests/render/pixels.h"

// The game's own art on a stage stretched onto screens that are not 16:9, where the two axes
// scale apart: what a picture or a text field shows must land where the stage's own size puts
// it, scaled on each axis, whole and unmoved.

namespace rt {
namespace {

struct StretchCase {
  const char* name;
  const char* scene;  // the root's frame label; null for its first frame
  const char* shown;  // the one object drawn: child names down from the root, dot-separated
  int frame;          // where the shown clip is stopped; 0 leaves it as it is
  std::optional<Rect> within;    // where its measured ink lies, in its own coordinates; all of it
  std::optional<test::Rgb> ink;  // the colour measured; anything but the white background
};

void PrintTo(const StretchCase& c, std::ostream* out) {
  *out << c.name;
}

// The pixels of `image` inside `area` that are ink (of `colour`, when given).
std::optional<Rect> inkBox(const Image& image, const Rect& area,
                           const std::optional<test::Rgb>& colour) {
  std::optional<Rect> box;
  for (int y = std::max(0, int(area.top)); y < std::min(image.height, int(area.bottom)); ++y)
    for (int x = std::max(0, int(area.left)); x < std::min(image.width, int(area.right)); ++x) {
      const test::Rgb pixel = test::rgbAt(image, x, y);
      const bool inked = colour ? test::near(pixel, *colour, 40) : !test::near(pixel, test::kWhite);
      if (!inked) continue;
      const Rect at{double(x), double(y), x + 1.0, y + 1.0};
      box = box ? box->united(at) : at;
    }
  return box;
}

class StretchedStageTest : public ::testing::TestWithParam<StretchCase> {
 protected:
  StretchedStageTest() {
    const ArtLoad load = loadArt(test::gameArtFolder(), pictures, library);
    for (const std::string& problem : load.problems)
      ADD_FAILURE() << problem;
    library.setTextMeasurer(text);
    const auto root = library.createClip("root");
    if (!root) return;
    stage.addChild(root);
    if (GetParam().scene) root->gotoAndStop(GetParam().scene);
    shown = alone(*root, GetParam().shown);
    if (Clip* clip = shown ? shown->asClip() : nullptr; clip && GetParam().frame)
      clip->gotoAndStop(GetParam().frame);
  }

  // Hides everything but the object at `path` below `from`, and returns it.
  static DisplayObject* alone(Container& from, std::string_view path) {
    const std::size_t dot = path.find('.');
    const std::string_view name = path.substr(0, dot);
    DisplayObject* kept = nullptr;
    for (const auto& child : from.children()) {
      child->setVisible(child->name() == name);
      if (child->name() == name) kept = child.get();
    }
    if (!kept || dot == std::string_view::npos) return kept;
    Container* inside = kept->asContainer();
    return inside ? alone(*inside, path.substr(dot + 1)) : nullptr;
  }

  // The canvas pixels of the measured ink when the stage is drawn onto `width` × `height`.
  std::optional<Rect> inkAt(int width, int height) {
    Canvas canvas(width, height);
    renderer.render(stage, canvas);
    const Matrix toCanvas{width / 1280.0, 0, 0, height / 720.0, 0, 0};
    const Matrix ownToStage = shown->transformToStage();
    const Rect area = GetParam().within ? (toCanvas * ownToStage).apply(*GetParam().within)
                                        : Rect{0, 0, double(width), double(height)};
    return inkBox(canvas.toImage(), area, GetParam().ink);
  }

  SvgPictures pictures{test::gameArtFolder()};
  std::shared_ptr<PangoText> text = std::make_shared<PangoText>();
  Library library;
  Renderer renderer{pictures, *text};
  Stage stage{1280, 720};
  DisplayObject* shown = nullptr;
};

TEST_P(StretchedStageTest, InkLandsWhereTheStagesOwnSizePutsItScaledOnEachAxis) {
  ASSERT_TRUE(shown) << "the art has no " << GetParam().shown;
  const std::optional<Rect> own = inkAt(1280, 720);
  ASSERT_TRUE(own) << "nothing drawn at 1280 × 720";
  // Edges move by a pixel or so with the antialiasing of a scaled raster; a cut or a shift
  // moves them by several.
  constexpr double kSlack = 2;
  for (const auto& [width, height] : {std::pair{1024, 768}, {1280, 800}}) {
    SCOPED_TRACE(std::to_string(width) + " × " + std::to_string(height));
    const std::optional<Rect> stretched = inkAt(width, height);
    ASSERT_TRUE(stretched) << "nothing drawn";
    const double across = width / 1280.0;
    const double down = height / 720.0;
    EXPECT_NEAR(stretched->left, own->left * across, kSlack) << "its left edge";
    EXPECT_NEAR(stretched->right, own->right * across, kSlack) << "its right edge";
    EXPECT_NEAR(stretched->top, own->top * down, kSlack) << "its top";
    EXPECT_NEAR(stretched->bottom, own->bottom * down, kSlack) << "its bottom";
  }
}

INSTANTIATE_TEST_SUITE_P(
    GameArt, StretchedStageTest,
    ::testing::Values(
        StretchCase{"TitleLettering", "startpage", "titleMc", 0, std::nullopt, std::nullopt},
        // The total on the till's screen, in its light green.
        StretchCase{"TillTotal", "page11", "MachineMc.priceMc", 14, std::nullopt,
                    test::Rgb{0xB8, 0xF5, 0xA0}},
        // The total printed on the bill, left of its coin, in the bill's brown.
        StretchCase{"BillTotal", "page11", "MachineMc.billMc", 10, Rect{-30, -48, 10, -12},
                    test::Rgb{0x5A, 0x2D, 0x0C}},
        StretchCase{"LoadingPercentText", nullptr, "Loader_txt", 0, std::nullopt, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rt
