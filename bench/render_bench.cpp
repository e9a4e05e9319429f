#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "runtime/container.h"
#include "runtime/picture.h"
#include "runtime/render/renderer.h"
#include "runtime/stage.h"
#include "runtime/text_field.h"

// One frame of a busy kitchen: 200 pictures of eight SVGs (some scaled, rotated or faded) and
// 40 text fields on a 1280 × 720 stage, drawn at its own size or stretched onto a 4:3 screen.

namespace rt {
namespace {

// Small SVGs of the kind the art library holds: shapes, strokes, a gradient.
std::string svgFor(int kind) {
  const int size = 60 + 14 * kind;
  const std::string colours[] = {"#e53935", "#fb8c00", "#fdd835", "#43a047",
                                 "#1e88e5", "#8e24aa", "#6d4c41", "#546e7a"};
  const std::string& colour = colours[kind % 8];
  std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " +
                    std::to_string(size) + " " + std::to_string(size) + "\">";
  svg +=
      "<defs><radialGradient id=\"g\"><stop offset=\"0\" stop-color=\"#fff\"/><stop "
      "offset=\"1\" stop-color=\"" +
      colour + "\"/></radialGradient></defs>";
  const std::string half = std::to_string(size / 2);
  svg += "<circle cx=\"" + half + "\" cy=\"" + half + "\" r=\"" + std::to_string(size / 2 - 3) +
         "\" fill=\"url(#g)\" stroke=\"#333\" stroke-width=\"3\"/>";
  svg += "<path d=\"M10 " + half + " Q " + half + " 4 " + std::to_string(size - 10) + " " + half +
         "\" fill=\"none\" stroke=\"#222\" stroke-width=\"4\" stroke-linecap=\"round\"/>";
  svg += "<rect x=\"" + std::to_string(size / 4) + "\" y=\"" + half + "\" width=\"" + half +
         "\" height=\"" + std::to_string(size / 5) + "\" rx=\"4\" fill=\"" + colour +
         "\" opacity=\"0.8\"/></svg>";
  return svg;
}

class ArtFolder {
 public:
  ArtFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "render-bench-XXXXXX").string();
    if (mkdtemp(pattern.data())) path_ = pattern;
    for (int kind = 0; kind < 8; ++kind)
      std::ofstream(path_ / ("thing" + std::to_string(kind) + ".svg")) << svgFor(kind);
  }
  ~ArtFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

struct Kitchen {
  Stage stage{1280, 720};
  std::vector<std::shared_ptr<Picture>> pictures;
  std::vector<std::shared_ptr<TextField>> fields;

  Kitchen() {
    std::mt19937 random(7);
    auto between = [&](double low, double high) {
      return std::uniform_real_distribution<double>(low, high)(random);
    };
    auto layer = stage.addChild(std::make_shared<Container>());
    for (int i = 0; i < 200; ++i) {
      const int kind = i % 8;
      const double size = 60 + 14 * kind;
      auto picture = std::make_shared<Picture>("thing" + std::to_string(kind) + ".svg",
                                               Rect{-size / 2, -size / 2, size / 2, size / 2});
      picture->setX(between(0, 1280));
      picture->setY(between(0, 720));
      if (i % 4 == 1) picture->setRotation(between(-180, 180));
      if (i % 5 == 2) {
        const double scale = between(0.5, 1.5);
        picture->setScaleX(scale);
        picture->setScaleY(scale);
      }
      if (i % 6 == 3) picture->setAlpha(between(0.4, 0.9));
      layer->addChild(picture);
      pictures.push_back(picture);
    }
    const char* words[] = {"Tomato",      "Pasta",   "Bake for 20 minutes", "Stir gently",
                           "Score: 1250", "Lasagne", "Add the cheese!",     "Well done"};
    for (int i = 0; i < 40; ++i) {
      auto field = std::make_shared<TextField>(220, 36);
      TextFormat format;
      format.size = 16 + (i % 4) * 4;
      format.bold = i % 3 == 0;
      format.color = 0x202020;
      field->setFormat(format);
      field->setText(words[i % 8]);
      field->setX(between(0, 1100));
      field->setY(between(0, 690));
      stage.addChild(field);
      fields.push_back(field);
    }
  }
};

// The kitchen drawn once onto a canvas of `width` × `height`, so that every SVG is read and
// rasterised.
struct DrawnKitchen {
  ArtFolder art;
  SvgPictures pictures{art.path()};
  PangoText text;
  Renderer renderer{pictures, text};
  Kitchen kitchen;
  Canvas canvas;

  explicit DrawnKitchen(int width = 1280, int height = 720) : canvas(width, height) { draw(); }
  void draw() {
    renderer.render(kitchen.stage, canvas);
    benchmark::DoNotOptimize(canvas.data());
  }
};

// A frame once everything is rasterised: what the game pays every frame.
void BM_KitchenFrame(benchmark::State& state) {
  DrawnKitchen drawn;
  for (auto _ : state)
    drawn.draw();
}
BENCHMARK(BM_KitchenFrame)->Unit(benchmark::kMillisecond);

// The same frame on a 1024 × 768 screen: the stage is stretched more down than across.
void BM_StretchedKitchenFrame(benchmark::State& state) {
  DrawnKitchen drawn(1024, 768);
  for (auto _ : state)
    drawn.draw();
}
BENCHMARK(BM_StretchedKitchenFrame)->Unit(benchmark::kMillisecond);

// Frames in which everything moves and one picture in ten turns, as in a busy animation.
void BM_KitchenMovingFrame(benchmark::State& state) {
  DrawnKitchen drawn;
  auto& kitchen = drawn.kitchen;
  for (auto _ : state) {
    for (std::size_t i = 0; i < kitchen.pictures.size(); ++i) {
      Picture& picture = *kitchen.pictures[i];
      picture.setX(picture.x() + 0.37);
      if (i % 10 == 0) picture.setRotation(picture.rotation() + 1);
    }
    for (const auto& field : kitchen.fields)
      field->setY(field->y() + 0.5);
    drawn.draw();
  }
}
BENCHMARK(BM_KitchenMovingFrame)->Unit(benchmark::kMillisecond);

// The first frame of a scene: every SVG read and every raster drawn, on a canvas of the stage's
// size or on a stretched one.
void BM_KitchenFirstFrame(benchmark::State& state) {
  ArtFolder art;
  PangoText text;
  Kitchen kitchen;
  Canvas canvas(int(state.range(0)), int(state.range(1)));
  for (auto _ : state) {
    SvgPictures pictures(art.path());
    Renderer renderer(pictures, text);
    renderer.render(kitchen.stage, canvas);
    benchmark::DoNotOptimize(canvas.data());
  }
}
BENCHMARK(BM_KitchenFirstFrame)
    ->Args({1280, 720})
    ->Args({1024, 768})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace rt
