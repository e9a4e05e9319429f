#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "app/headless_game.h"
#include "runtime/render/canvas.h"
#include "runtime/sound/recording_sound.h"
#include "scenes/level1/level1.h"
#include "shell/game_shell.h"

// Level 1 on the game's own art, headless: what entering a scene costs, and what one frame of
// it costs to draw on a 1280 × 720 screen (a phone has 33 ms for both at 30 frames a second).

namespace {

// A game past the boot, on the map, its data under a folder of its own.
class Level1Game {
 public:
  Level1Game() {
    app::Options options;
    options.headless = true;
    options.seed = 1;
    options.dataDir = folder_;
    std::filesystem::create_directories(folder_);
    game_ = std::make_unique<app::HeadlessGame>(options);
    advance(7000);
  }
  ~Level1Game() { std::filesystem::remove_all(folder_); }

  void advance(int ms) { game_->runtime().advance(std::chrono::milliseconds(ms)); }
  void enter(std::string_view scene) { game_->shell().goToScene(scene); }
  app::HeadlessGame& game() { return *game_; }

 private:
  std::string folder_ = (std::filesystem::temp_directory_path() / "brisolde-bench-level1").string();
  std::unique_ptr<app::HeadlessGame> game_;
};

// Each entry builds the scene's objects afresh: the shelf's 26 products, the basket, bubbles.
void BM_EnterScene(benchmark::State& state, std::string_view scene) {
  Level1Game game;
  for (auto _ : state) {
    game.enter("menuPage");
    game.enter(scene);
  }
}
BENCHMARK_CAPTURE(BM_EnterScene, shopping, "page1")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_EnterScene, checkout, "page11")->Unit(benchmark::kMicrosecond);

// A finger moving while it carries a product at the checkout: every move goes through the
// scene's move rules and the rule that lets carried items give way to the controls.
void BM_MoveCarrying(benchmark::State& state) {
  Level1Game game;
  game.enter("page11");
  game.advance(1600);
  auto& pointer = game.game().runtime().pointer();
  pointer.moveTo(game.game().shell().kit()->root().find("arrMc.hitAc1")->bounds()->centre());
  pointer.press();
  bool away = false;
  for (auto _ : state) {
    pointer.moveTo(away ? rt::Point{900, 600} : rt::Point{880, 590});
    away = !away;
  }
}
BENCHMARK(BM_MoveCarrying)->Unit(benchmark::kMicrosecond);

// Declaring every scene's rows, as the game does once when it starts.
void BM_DeclareScenes(benchmark::State& state) {
  rt::Runtime runtime;
  rt::RecordingSound sound(runtime.clock(), {});
  for (auto _ : state) {
    shell::GameShell shell(runtime, sound);
    level1::addScenes(shell);
    benchmark::DoNotOptimize(shell);
  }
}
BENCHMARK(BM_DeclareScenes)->Unit(benchmark::kMicrosecond);

// One frame of a scene once everything has arrived, drawn as the window draws it.
void BM_DrawScene(benchmark::State& state, std::string_view scene) {
  Level1Game game;
  game.enter(scene);
  game.advance(6000);
  rt::Canvas canvas(1280, 720);
  auto& renderer = game.game().platform().renderer();
  for (auto _ : state) {
    renderer.render(game.game().runtime().stage(), canvas);
    benchmark::DoNotOptimize(canvas);
  }
}
BENCHMARK_CAPTURE(BM_DrawScene, shopping, "page1")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DrawScene, checkout, "page11")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DrawScene, giftMachine, "page13")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DrawScene, vendingMachine, "page12")->Unit(benchmark::kMillisecond);

}  // namespace
