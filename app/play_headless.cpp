#include "app/play_headless.h"

#include <chrono>
#include <filesystem>
#include <string_view>

#include "app/assets_folder.h"
#include "app/device_report.h"
#include "app/platform.h"
#include "app/sample_scene.h"
#include "runtime/debug_log.h"
#include "runtime/device/screen_diagonal.h"
#include "runtime/image/image_codec.h"
#include "runtime/render/canvas.h"
#include "runtime/storage/atomic_file.h"
#include "runtime/storage/posix_file_io.h"

namespace app {

namespace {

// Writes what the player would see now, at the screen's size.
bool writeScreenshot(Platform& platform, rt::Runtime& runtime, const Options& options) {
  rt::Canvas canvas(options.stageWidth, options.stageHeight);
  platform.renderer().render(runtime.stage(), canvas);
  const auto png = rt::encodePng(canvas.toImage());
  if (png.empty()) return false;
  rt::PosixFileIo disk;
  const auto written = rt::writeFileAtomically(
      disk, std::filesystem::absolute(options.screenshot),
      std::string_view(reinterpret_cast<const char*>(png.data()), png.size()));
  if (!written.ok()) rt::debugLog("[app] cannot write the screenshot: " + written.message());
  return written.ok();
}

}  // namespace

int playHeadless(const Options& options) {
  rt::Runtime runtime({.seed = options.seed.value_or(clockSeed())});
  Platform platform(options, runtime, true, assetsFolder() / "sample");
  reportDevice(platform, rt::screenDiagonalInches(options.stageWidth, options.stageHeight, 0));
  buildSampleScene(runtime,
                   {[&](const std::string& source) { return platform.pictures().box(source); },
                    platform.text(), platform.sound()});

  // Virtual time moves a frame at a time, and web answers arrive between frames as in a window.
  const auto end =
      runtime.clock().now() + std::chrono::duration_cast<rt::Duration>(
                                  std::chrono::duration<double>(options.seconds.value_or(3)));
  while (runtime.clock().now() < end && !runtime.app().exitRequested()) {
    platform.poll();
    runtime.runUntil(std::min(end, runtime.frameTime(runtime.frames() + 1)));
  }
  if (!options.screenshot.empty() && !writeScreenshot(platform, runtime, options)) return 1;
  return 0;
}

}  // namespace app
