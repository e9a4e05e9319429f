#include "app/play_window.h"

#include <chrono>

#include "app/assets_folder.h"
#include "app/device_report.h"
#include "app/platform.h"
#include "app/sample_scene.h"
#include "runtime/device/screen_diagonal.h"
#include "runtime/render/canvas.h"
#include "runtime/window/window.h"
#include "runtime/window/window_loop.h"

namespace app {

int playWindow(const Options& options) {
  rt::Runtime runtime({.seed = options.seed.value_or(clockSeed())});
  rt::Window window("Brisolde", options.stageWidth, options.stageHeight);
  if (!window.ok()) return 1;
  Platform platform(options, runtime, false, assetsFolder() / "sample");
  reportDevice(platform, rt::screenDiagonalInches(window.displayWidth(), window.displayHeight(),
                                                  window.displayDpi()));
  buildSampleScene(runtime,
                   {[&](const std::string& source) { return platform.pictures().box(source); },
                    platform.text(), platform.sound()});
  if (options.seconds)
    runtime.clock().setTimeout(
        std::chrono::duration_cast<rt::Duration>(std::chrono::duration<double>(*options.seconds)),
        [&] { runtime.app().exit(); });

  rt::Canvas canvas(runtime.stage().stageWidth(), runtime.stage().stageHeight());
  rt::WindowLoop loop(window, runtime, [&] {
    platform.renderer().render(runtime.stage(), canvas);
    window.present(canvas.data(), canvas.stride());
  });
  loop.addPoll([&] { platform.poll(); });
  loop.run();
  return 0;
}

}  // namespace app
