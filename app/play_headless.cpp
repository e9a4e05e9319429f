#include "app/play_headless.h"

#include <chrono>
#include <cstdio>
#include <iostream>

#include "app/driver/screenshot.h"
#include "app/headless_game.h"
#include "runtime/debug_log.h"

namespace app {

namespace {

// Game time an autoplay has to reach the kept picture headless, unless --seconds says.
constexpr double kAutoplaySeconds = 3600;

}  // namespace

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
  // The autoplay has the time a whole play takes, and ends the run once it is done.
  Autoplay* autoplay = game.autoplay();
  const double seconds = options.seconds.value_or(autoplay ? kAutoplaySeconds : 3);
  const auto end = runtime.clock().now() +
                   std::chrono::duration_cast<rt::Duration>(std::chrono::duration<double>(seconds));
  while (runtime.clock().now() < end && !runtime.app().exitRequested() &&
         !(autoplay && autoplay->finished())) {
    platform.poll();
    runtime.runUntil(std::min(end, runtime.frameTime(runtime.frames() + 1)));
  }
  if (autoplay && !autoplay->finished())
    std::fprintf(stderr, "brisolde: the autoplay did not reach the kept picture in %g s (in %s)\n",
                 seconds, autoplay->scene().c_str());
  const int played = autoplay && !autoplay->finished() ? 1 : 0;
  if (options.screenshot.empty()) return played;
  const auto written = writeScreenshot(platform.renderer(), runtime.stage(), options.stageWidth,
                                       options.stageHeight, options.screenshot);
  if (!written.ok()) rt::debugLog("[app] cannot write the screenshot: " + written.message());
  return written.ok() ? played : 1;
}

}  // namespace app
