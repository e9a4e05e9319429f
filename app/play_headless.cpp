#include "app/play_headless.h"

#include <chrono>
#include <iostream>

#include "app/driver/screenshot.h"
#include "app/headless_game.h"
#include "runtime/debug_log.h"

namespace app {

int playHeadless(const Options& options) {
  HeadlessGame game(options);
  if (!game.started()) return 2;
  if (options.drive) {
    game.driver()->run(std::cin, std::cout);
    return 0;
  }
  auto& runtime = game.runtime();
  auto& platform = game.platform();

  // Virtual time moves a frame at a time, and web answers arrive between frames as in a window.
  const auto end =
      runtime.clock().now() + std::chrono::duration_cast<rt::Duration>(
                                  std::chrono::duration<double>(options.seconds.value_or(3)));
  while (runtime.clock().now() < end && !runtime.app().exitRequested()) {
    platform.poll();
    runtime.runUntil(std::min(end, runtime.frameTime(runtime.frames() + 1)));
  }
  if (options.screenshot.empty()) return 0;
  const auto written = writeScreenshot(platform.renderer(), runtime.stage(), options.stageWidth,
                                       options.stageHeight, options.screenshot);
  if (!written.ok()) rt::debugLog("[app] cannot write the screenshot: " + written.message());
  return written.ok() ? 0 : 1;
}

}  // namespace app
