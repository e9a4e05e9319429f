#include "app/play_headless.h"

#include <chrono>
#include <iostream>

#include "app/device_report.h"
#include "app/driver/driver.h"
#include "app/driver/screenshot.h"
#include "app/game.h"
#include "app/game_art.h"
#include "app/platform.h"
#include "runtime/debug_log.h"
#include "runtime/device/screen_diagonal.h"

namespace app {

int playHeadless(const Options& options) {
  rt::Runtime runtime({.seed = options.seed.value_or(clockSeed())});
  Platform platform(options, runtime, true, artFolder(options));
  reportDevice(platform, rt::screenDiagonalInches(options.stageWidth, options.stageHeight, 0));
  shell::GameShell shell(runtime, platform.sound());
  rt::Library library;
  if (!startGame(options, platform, library, shell, runtime)) return 2;

  if (options.drive) {
    Driver driver(runtime, platform.renderer(),
                  {.screenWidth = options.stageWidth,
                   .screenHeight = options.stageHeight,
                   .sound = &platform.sound(),
                   .poll = [&] { platform.poll(); },
                   .slots = {[&](auto channel) { return shell.audio()->slotOf(channel); },
                             [&] { return shell.audio()->playingSlots(); }}});
    driver.run(std::cin, std::cout);
    return 0;
  }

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
