// Brisolde's executable. The window, the art and the scenes arrive with their own parts; until
// then it plays a short run of the runtime core in virtual time and tells what happened.
#include <cstdio>
#include <string_view>

#include "runtime/library.h"
#include "runtime/runtime.h"

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::string_view(argv[i]) != "--help") {
      std::fprintf(stderr, "brisolde: unknown option %s\n", argv[i]);
      return 2;
    }
    std::puts("usage: brisolde\nPlays a short headless run of the runtime core.");
    return 0;
  }

  rt::Runtime runtime;
  rt::Library library;
  rt::Timeline loader;
  loader.totalFrames = 120;
  loader.instances.push_back({.name = "bar", .symbol = "bar", .firstFrame = 1, .lastFrame = 120});
  library.add("bar", rt::ShapeArt{.box = {0, 0, 400, 20}, .fillColor = 0x00C26F});
  library.add("loader", loader);
  for (const auto& problem : library.link())
    std::fprintf(stderr, "brisolde: %s\n", problem.c_str());

  const auto clip = library.createClip("loader", &runtime.stage());
  library.bindFrameAction("loader", 120, [](rt::Clip& c) { c.stop(); });
  runtime.clock().setInterval(std::chrono::seconds(1), [&] {
    std::printf("%4.0f ms: frame %d of %d%s\n", runtime.clock().nowMs(), clip->currentFrame(),
                clip->totalFrames(), clip->isPlaying() ? "" : ", stopped");
  });
  runtime.tweener().tween(clip->childByName("bar"), rt::Axis::X, 880, std::chrono::seconds(4));
  runtime.advance(std::chrono::seconds(5));
  std::printf("the bar slid to x = %.0f; the window and the scenes are still to come\n",
              clip->childByName("bar")->x());
  return 0;
}
