#include <benchmark/benchmark.h>

#include "app/headless_game.h"
#include "runtime/image/image_codec.h"
#include "runtime/render/object_camera.h"
#include "shell/scenes/dish_picture.h"
#include "tests/decorating/decorating_player.h"

// The picture of the child's dish on the final screen: drawing the dish alone and encoding it,
// against encoding the same pixels alone. The tap on the save button waits for both.

namespace {

using namespace decorating::test;

// A game on the final screen with a dish decorated from three categories.
class DecoratedDish {
 public:
  DecoratedDish() {
    intoTheDecorating(game_);
    layBothPieces(game_);
    for (const int category : {1, 2, 5}) {
      openCategory(game_, category);
      decorate(game_, category, 3);
      closeCategory(game_);
    }
    game_.waitForZoomIn("showbut");
    game_.tap("showbut");
  }
  const rt::DisplayObject& dish() { return *game_.game().shell().kit()->root().find("bgMc"); }
  rt::Renderer& renderer() { return game_.game().platform().renderer(); }
  rt::Image draw() {
    return renderer().drawObject(dish(), shell::DishPicture::width, shell::DishPicture::height);
  }

 private:
  PlayedGame game_;
};

void BM_EncodeTheDishAlone(benchmark::State& state) {
  DecoratedDish dish;
  const rt::Image pixels = dish.draw();
  for (auto _ : state)
    benchmark::DoNotOptimize(rt::encodeJpeg(pixels, shell::DishPicture::quality));
}
BENCHMARK(BM_EncodeTheDishAlone)->Unit(benchmark::kMillisecond);

// What the save button does: the game's camera keeps its canvas from one picture to the next.
void BM_DrawAndEncodeTheDish(benchmark::State& state) {
  DecoratedDish dish;
  rt::ObjectCamera camera(dish.renderer());
  for (auto _ : state)
    benchmark::DoNotOptimize(camera.jpeg(dish.dish(), shell::DishPicture::width,
                                         shell::DishPicture::height, shell::DishPicture::quality));
}
BENCHMARK(BM_DrawAndEncodeTheDish)->Unit(benchmark::kMillisecond);

}  // namespace
