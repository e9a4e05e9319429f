#include <benchmark/benchmark.h>

#include <chrono>

#include "app/headless_game.h"
#include "runtime/render/canvas.h"
#include "tests/cooking/kitchen_player.h"

// The kitchen played as the tests play it, headless in virtual time: what a whole kitchen costs
// a test run, and what the washing-up close-up, the kitchen's busiest picture, costs to draw
// while the sponge rubs (a phone has 33 ms a frame at 30 frames a second).

namespace {

using namespace cooking::test;

// From the welcome panel closed to the closing panel up: 83 drops, 8 strokes, the timers.
void BM_PlayWholeKitchen(benchmark::State& state) {
  for (auto _ : state) {
    PlayedGame game;
    intoTheKitchen(game);
    playPot(game);
    playBowls(game);
    playFirstPan(game);
    playSecondPot(game);
    playLayering(game);
    playIntoTheOven(game);
    playWashingUp(game);
    playServing(game);
    game.waitForFrame("finaltext", 1);  // the closing panel
    if (game.scene() != "page2") state.SkipWithError("the kitchen did not reach its end");
  }
}
BENCHMARK(BM_PlayWholeKitchen)->Unit(benchmark::kMillisecond);

// The first dish in the sink, sprayed and scrubbed but for the last rub, the sponge on the finger
// moving beside it: the close-up with its sink, tray, rack and bar over the whole kitchen, drawn
// as the window draws it.
void BM_DrawWashingUpWhileRubbing(benchmark::State& state) {
  PlayedGame game;
  intoTheKitchen(game);
  playPot(game);
  playBowls(game);
  playFirstPan(game);
  playSecondPot(game);
  playLayering(game);
  playIntoTheOven(game);
  spray(game, 85);
  game.waitForFrame("iconM.Ic2", 2);
  game.press("iconM.Ic2");
  const Place sink = game.middle(zone(86));
  for (int move = 0; move < 38; ++move) {  // the bar nearly full, the dirt nearly gone
    moveOnce(game, {sink.x + (move % 2 ? 6 : -6), sink.y});
    game.advance(33);
  }
  if (game.frame("dragMc") != 170) state.SkipWithError("no sponge on the finger");
  auto& played = game.game();
  rt::Canvas canvas(1280, 720);
  auto& renderer = played.platform().renderer();
  auto& pointer = played.runtime().pointer();
  bool right = false;
  for (auto _ : state) {
    // Just off the sink: over it, 39 rubs would end the scrubbing.
    pointer.moveTo({sink.x + (right ? 6 : -6), 120});
    right = !right;
    played.runtime().advance(std::chrono::milliseconds(33));
    renderer.render(played.runtime().stage(), canvas);
    benchmark::DoNotOptimize(canvas);
  }
  if (game.frame("dragMc") != 170) state.SkipWithError("the sponge was let go");
}
BENCHMARK(BM_DrawWashingUpWhileRubbing)->Unit(benchmark::kMillisecond);

}  // namespace
