/*
 * Runs the game in a desktop window on real time. It opens the window before the platform and the
 * game are built on it, so a missing display ends the run early, then hands drawing and polling to
 * a loop that runs until the game exits or the window closes. A driver on standard input and an
 * autoplay may be attached before the loop starts. The callbacks refer to this function's locals,
 * so these must all live until loop.run() has returned.
 */
#include "app/play_window.h"

#include <chrono>
#include <cstdio>
#include <memory>

#include "app/autoplay/autoplay.h"
#include "app/device_report.h"
#include "app/driver/driver.h"
#include "app/game.h"
#include "app/game_art.h"
#include "app/platform.h"
#include "app/stdin_lines.h"
#include "runtime/device/screen_diagonal.h"
#include "runtime/render/canvas.h"
#include "runtime/window/window.h"
#include "runtime/window/window_loop.h"

namespace app {

int playWindow(const Options& options) {
  rt::Runtime runtime({.seed = options.seed.value_or(clockSeed())});
  rt::Window window("Brisolde", options.stageWidth, options.stageHeight);
  // This only adds an explanation; the exit code comes from the ok() test below, which also covers
  // a window that failed for another reason.
  if (window.noDisplay())
    std::fputs(
        "brisolde: no display to show the game on; play it headless (--headless --screenshot "
        "FILE) or on a virtual display (xvfb-run ./run)\n",
        stderr);
  if (!window.ok()) return 1;
  Platform platform(options, runtime, false, artFolder(options));
  reportDevice(platform, rt::screenDiagonalInches(window.displayWidth(), window.displayHeight(),
                                                  window.displayDpi()));
  shell::GameShell shell(runtime, platform.sound());
  rt::Library library;
  GameServices services;
  // Exit code 2 tells a game that could not start from a window that could not open, which gives
  // 1.
  if (!startGame(options, platform, library, shell, services, runtime)) return 2;
  // The limit is set on the runtime's clock and only asks for an exit, so the loop ends in its
  // usual way.
  if (options.seconds)
    runtime.clock().setTimeout(
        std::chrono::duration_cast<rt::Duration>(std::chrono::duration<double>(*options.seconds)),
        [&] { runtime.app().exit(); });

  // Made once, at the stage's size, and drawn over for each frame; the window is given its stride
  // along with the pixels because a row may take more bytes than its visible width.
  rt::Canvas canvas(runtime.stage().stageWidth(), runtime.stage().stageHeight());
  rt::WindowLoop loop(window, runtime, [&] {
    platform.renderer().render(runtime.stage(), canvas);
    window.present(canvas.data(), canvas.stride());
  });
  loop.addPoll([&] { platform.poll(); });

  // A bot may play the window too: its lines are answered between the loop's turns.
  std::unique_ptr<Driver> driver;
  // Declared outside the block because the poll below uses it by reference during loop.run(), long
  // after the block has ended.
  std::unique_ptr<StdinLines> input;
  if (options.drive) {
    driver = std::make_unique<Driver>(
        runtime, platform.renderer(),
        DriverOptions{.screenWidth = options.stageWidth,
                      .screenHeight = options.stageHeight,
                      .sound = &platform.sound(),
                      .slots = {[&](auto channel) { return shell.audio()->slotOf(channel); },
                                [&] { return shell.audio()->playingSlots(); }},
                      .pictures = &platform.pictureSaver(),
                      .moreGames =
                          [&] {
                            // Looked up at each call, as the services may have no cross-promotion.
                            if (services.crossPromotion)
                              services.crossPromotion->showMoreGamesApp(runtime.stage());
                          },
                      .realTime = true});
    input = std::make_unique<StdinLines>();
    // Waiting lines are handed over before the tick, so the driver can act on them in the same
    // turn. Into a pipe, standard output is buffered in blocks; without the flush a bot could wait
    // for an answer that is still held here. Quitting is looked at last, so that answers from this
    // tick are printed first.
    loop.addPoll([&] {
      for (auto& line : input->take())
        driver->submit(std::move(line));
      for (const auto& answer : driver->tick())
        std::printf("%s\n", answer.c_str());
      std::fflush(stdout);
      if (driver->quitRequested()) runtime.app().exit();
    });
  }
  // The game playing itself, on real time: the desktop's pointer shows where its finger goes.
  std::unique_ptr<Autoplay> autoplay;
  // Reaching the end of the autoplay does not close the window, unlike the headless loop, which
  // stops once finished() is true.
  if (options.autoplay)
    autoplay = std::make_unique<Autoplay>(
        runtime, shell,
        Autoplay::Setup{
            .seed = options.seed.value_or(clockSeed()),
            .pictureKept = [&] { return platform.pictureSaver().lastSaved().has_value(); },
            .pointerShown = [&](rt::Point at) { window.warpPointer(at); }});
  loop.run();
  return 0;
}

}  // namespace app
