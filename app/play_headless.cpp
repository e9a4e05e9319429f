#include "app/play_headless.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string_view>

#include "app/assets_folder.h"
#include "app/device_report.h"
#include "app/options.h"
#include "app/sample_scene.h"
#include "runtime/debug_log.h"
#include "runtime/device/screen_diagonal.h"
#include "runtime/image/image_codec.h"
#include "runtime/render/canvas.h"
#include "runtime/render/renderer.h"
#include "runtime/render/svg_pictures.h"
#include "runtime/runtime.h"
#include "runtime/sound/recording_sound.h"
#include "runtime/storage/atomic_file.h"
#include "runtime/storage/posix_file_io.h"
#include "runtime/text/pango_text.h"

namespace app {

namespace {

// Writes what the player would see now, at the screen's size.
bool writeScreenshot(rt::Renderer& renderer, rt::Runtime& runtime, const Options& options) {
  rt::Canvas canvas(options.stageWidth, options.stageHeight);
  renderer.render(runtime.stage(), canvas);
  const auto png = rt::encodePng(canvas.toImage());
  if (png.empty()) return false;
  const std::filesystem::path file = std::filesystem::absolute(options.screenshot);
  rt::PosixFileIo disk;
  const auto written = rt::writeFileAtomically(
      disk, file, std::string_view(reinterpret_cast<const char*>(png.data()), png.size()));
  if (!written.ok()) {
    rt::debugLog("[app] cannot write the screenshot: " + written.message());
    return false;
  }
  return true;
}

}  // namespace

int playHeadless(const Options& options) {
  rt::Runtime runtime({.seed = options.seed.value_or(clockSeed())});
  reportDevice(options, rt::screenDiagonalInches(options.stageWidth, options.stageHeight, 0));
  auto text = std::make_shared<rt::PangoText>();
  rt::SvgPictures pictures(assetsFolder() / "sample");
  rt::Renderer renderer(pictures, *text);
  rt::RecordingSound sound(runtime.clock(), assetsFolder() / "sounds");

  buildSampleScene(runtime,
                   {[&](const std::string& source) { return pictures.box(source); }, text, sound});
  runtime.advance(std::chrono::duration_cast<rt::Duration>(
      std::chrono::duration<double>(options.seconds.value_or(3))));
  if (!options.screenshot.empty() && !writeScreenshot(renderer, runtime, options)) return 1;
  return 0;
}

}  // namespace app
