// The runtime core's hot paths: one frame tick of a busy scene, and finding the pointer's target.
#include <benchmark/benchmark.h>

#include <memory>

#include "runtime/library.h"
#include "runtime/runtime.h"

namespace {

// A scene of 2,000 display objects: 50 playing clips of 4 children each (one of which comes and
// goes with the frames) and 1,750 pictures in 35 groups, 30 of which are being tweened.
struct BusyScene {
  rt::Runtime runtime;
  rt::Library library;

  BusyScene() {
    library.add("square", rt::ShapeArt{.box = {0, 0, 40, 40}});
    rt::Timeline spinner{.totalFrames = 12};
    for (int i = 0; i < 3; ++i) {
      spinner.instances.push_back({.name = "part" + std::to_string(i),
                                   .symbol = "square",
                                   .firstFrame = 1,
                                   .lastFrame = 12,
                                   .placement = {.x = 10.0 * i}});
    }
    // Absent in frames 1 to 5 and present from 6 to 12, so a clip that plays through has to add
    // and remove a child, not just advance.
    spinner.instances.push_back(
        {.name = "blink", .symbol = "square", .firstFrame = 6, .lastFrame = 12});
    library.add("spinner", spinner);
    library.link();

    rt::Stage& stage = runtime.stage();
    const auto root = stage.addChild(std::make_shared<rt::Clip>());
    for (int c = 0; c < 50; ++c) {
      const auto clip = library.createClip("spinner", root.get());
      clip->setX(25.0 * c);
      clip->setY(600);
    }
    int tweened = 0;
    for (int g = 0; g < 35; ++g) {
      const auto group = root->addChild(std::make_shared<rt::Container>());
      group->setX(36.0 * g);
      for (int p = 0; p < 50; ++p) {
        const auto picture = group->addChild(library.create("square"));
        picture->setY(11.0 * p);
        picture->setMouseEnabled(p % 2 == 0);
        // The first picture of a group gets the tween until the count reaches 30: groups 0 to 29
        // have one each, the last five none.
        if (p == 0 && tweened < 30) {
          ++tweened;
          // A thousand hours keeps a tween from ending during the run, so the load per tick stays
          // the same.
          runtime.tweener().tween(picture, rt::Axis::Y, 700, std::chrono::hours(1000));
        }
      }
    }
  }
};

void FrameTick(benchmark::State& state) {
  BusyScene scene;
  for (auto _ : state)
    scene.runtime.runNextFrame();
  state.counters["tweens"] = static_cast<double>(scene.runtime.tweener().count());
}
BENCHMARK(FrameTick)->Unit(benchmark::kMicrosecond);

void PointerTargetOverPictures(benchmark::State& state) {
  BusyScene scene;
  for (auto _ : state) {
    // Groups stand 36 apart and squares are 40 wide, so x 641 meets just group 17 (612 to 652).
    // There y 301 lies in pictures 24 to 27, of which 24 and 26 take the mouse.
    benchmark::DoNotOptimize(&scene.runtime.stage().pointerTarget({641, 301}));
  }
}
BENCHMARK(PointerTargetOverPictures)->Unit(benchmark::kMicrosecond);

void PointerTargetOverNothing(benchmark::State& state) {
  BusyScene scene;
  for (auto _ : state) {
    // Right of the last group, which ends at x 1264, and below the clips, which end at y 640, so
    // no square lies under this point.
    benchmark::DoNotOptimize(&scene.runtime.stage().pointerTarget({1279, 719}));
  }
}
BENCHMARK(PointerTargetOverNothing)->Unit(benchmark::kMicrosecond);

}  // namespace
