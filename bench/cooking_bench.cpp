#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "app/headless_game.h"
#include "runtime/art/art_loader.h"
#include "runtime/library.h"
#include "runtime/render/canvas.h"
#include "runtime/render/svg_pictures.h"

// The kitchen on the game's own art, headless: what starting the game costs up to its first
// frame, what entering the kitchen costs, and what its busiest frame costs to draw (a phone has
// 33 ms a frame at 30 frames a second).

namespace {

std::string folder() {
  return (std::filesystem::temp_directory_path() / "brisolde-bench-cooking").string();
}

std::unique_ptr<app::HeadlessGame> startedGame() {
  app::Options options;
  options.headless = true;
  options.drive = true;
  options.seed = 1;
  options.dataDir = folder();
  std::filesystem::create_directories(folder());
  return std::make_unique<app::HeadlessGame>(options);
}

// The whole art library read and checked, every level so far: what the start spends on it.
void BM_LoadArt(benchmark::State& state) {
  const std::filesystem::path folder = std::string(BRISOLDE_ASSETS_DIR) + "/art";
  for (auto _ : state) {
    rt::SvgPictures pictures(folder);
    rt::Library library;
    benchmark::DoNotOptimize(rt::loadArt(folder, pictures, library));
  }
}
BENCHMARK(BM_LoadArt)->Unit(benchmark::kMillisecond);

// The game from nothing to its first frame drawn: the art library read and checked, the
// scenes declared and bound, the root built, one frame rendered.
void BM_StartToFirstFrame(benchmark::State& state) {
  rt::Canvas canvas(1280, 720);
  for (auto _ : state) {
    const auto game = startedGame();
    game->platform().renderer().render(game->runtime().stage(), canvas);
    benchmark::DoNotOptimize(canvas);
  }
  std::filesystem::remove_all(folder());
}
BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMillisecond);

// A game in the kitchen, driven by its driver's command lines.
class Kitchen {
 public:
  Kitchen() : game_(startedGame()) { send(R"({"cmd":"advance","ms":7000})"); }
  ~Kitchen() { std::filesystem::remove_all(folder()); }

  void send(const std::string& line) { game_->driver()->answer(line); }
  void enter(const char* scene) { game_->shell().goToScene(scene); }
  // Takes what zone k offers, once offered, and lets it go over `to`.
  void carry(int k, const std::string& to) {
    const std::string zone = "arrowMc.hitEc" + std::to_string(k);
    send(R"({"cmd":"until","path":")" + zone +
         R"(","prop":"buttonMode","equals":true,"timeout":20000})");
    send(R"({"cmd":"press","path":")" + zone + R"("})");
    send(R"({"cmd":"move","path":")" + to + R"(","steps":4})");
    send(R"({"cmd":"release"})");
  }
  void tap(int k) { carry(k, "arrowMc.hitEc" + std::to_string(k)); }
  app::HeadlessGame& game() { return *game_; }

 private:
  std::unique_ptr<app::HeadlessGame> game_;
};

// Each entry builds the kitchen's objects afresh: the counter with its 26 items so far, the guide
// of 110 frames, the panels.
void BM_EnterKitchen(benchmark::State& state) {
  Kitchen kitchen;
  for (auto _ : state) {
    kitchen.enter("menuPage");
    kitchen.enter("page2");
  }
}
BENCHMARK(BM_EnterKitchen)->Unit(benchmark::kMicrosecond);

// The first stroke: the bowls out on the counter, the stroke guide shown, the tool on the finger
// moving, drawn as the window draws it.
void BM_DrawKitchenWhileStirring(benchmark::State& state) {
  Kitchen kitchen;
  kitchen.enter("page2");
  kitchen.send(
      R"({"cmd":"until","path":"finaltext","prop":"visible","equals":true,"timeout":5000})");
  kitchen.send(R"({"cmd":"advance","ms":1100})");
  kitchen.send(R"({"cmd":"press","path":"finaltext.nextBtnMc22"})");
  kitchen.send(R"({"cmd":"release"})");
  kitchen.carry(1, "thingsMc.itemMc3");
  for (const int thing : {2, 4, 5, 6, 7})
    kitchen.carry(thing, "arrowMc.hitEc3");
  kitchen.tap(8);
  kitchen.tap(9);
  kitchen.carry(10, "thingsMc.itemMc3");
  kitchen.carry(11, "arrowMc.hitEc12");
  kitchen.tap(13);
  kitchen.carry(14, "thingsMc.itemMc7");
  kitchen.carry(15, "arrowMc.hitEc16");
  kitchen.carry(17, "arrowMc.hitEc18");
  kitchen.send(R"({"cmd":"until","path":"dragMc","prop":"frame","equals":102,"timeout":5000})");
  rt::Canvas canvas(1280, 720);
  auto& renderer = kitchen.game().platform().renderer();
  auto& pointer = kitchen.game().runtime().pointer();
  bool right = false;
  for (auto _ : state) {
    pointer.moveTo(right ? rt::Point{700, 470} : rt::Point{560, 470});
    right = !right;
    kitchen.game().runtime().advance(std::chrono::milliseconds(33));
    renderer.render(kitchen.game().runtime().stage(), canvas);
    benchmark::DoNotOptimize(canvas);
  }
}
BENCHMARK(BM_DrawKitchenWhileStirring)->Unit(benchmark::kMillisecond);

}  // namespace
