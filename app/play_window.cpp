#include "app/play_window.h"

#include <SDL.h>

#include <chrono>

#include "app/assets_folder.h"
#include "app/device_report.h"
#include "app/sample_scene.h"
#include "runtime/debug_log.h"
#include "runtime/device/network_watch.h"
#include "runtime/device/screen_diagonal.h"
#include "runtime/device/system_url_opener.h"
#include "runtime/render/canvas.h"
#include "runtime/render/renderer.h"
#include "runtime/render/svg_pictures.h"
#include "runtime/runtime.h"
#include "runtime/sound/mixer_sound.h"
#include "runtime/text/pango_text.h"
#include "runtime/web/web_client.h"
#include "runtime/window/window.h"
#include "runtime/window/window_loop.h"

namespace app {

int playWindow(const Options& options) {
  rt::Runtime runtime({.seed = options.seed.value_or(clockSeed())});
  rt::Window window("Brisolde", options.stageWidth, options.stageHeight);
  if (!window.ok()) return 1;
  reportDevice(options, rt::screenDiagonalInches(window.displayWidth(), window.displayHeight(),
                                                 window.displayDpi()));
  auto text = std::make_shared<rt::PangoText>();
  rt::SvgPictures pictures(assetsFolder() / "sample");
  rt::Renderer renderer(pictures, *text);
  rt::MixerSound sound(assetsFolder() / "sounds");
  rt::WebClient web;
  rt::NetworkWatch network;
  rt::SystemUrlOpener opener;

  buildSampleScene(runtime,
                   {[&](const std::string& source) { return pictures.box(source); }, text, sound});
  if (options.seconds)
    runtime.clock().setTimeout(
        std::chrono::duration_cast<rt::Duration>(std::chrono::duration<double>(*options.seconds)),
        [&] { runtime.app().exit(); });

  rt::Canvas canvas(runtime.stage().stageWidth(), runtime.stage().stageHeight());
  rt::WindowLoop loop(window, runtime, [&] {
    renderer.render(runtime.stage(), canvas);
    window.present(canvas.data(), canvas.stride());
  });
  loop.addPoll([&] { web.poll(); });
  loop.addPoll([&] {
    if (network.poll()) rt::debugLog("[app] the network changed");
  });
  loop.addPoll([&] { opener.reapFinished(); });
  loop.run();
  return 0;
}

}  // namespace app
