/*
 * Builds the game's access to disk, web, sound, text and pictures, choosing between window and
 * headless parts once, in the constructor. The owning pointers hold the chosen parts through their
 * interfaces, while a few plain pointers keep the concrete type where a part needs more than the
 * interface offers. Those plain pointers are null in the other mode, which is how poll() knows
 * what to serve. Work that finishes between frames reaches the game only when the loop calls
 * poll().
 */
#include "app/platform.h"

#include "app/assets_folder.h"
#include "runtime/debug_log.h"
#include "runtime/device/device_language.h"
#include "runtime/device/manual_network_watch.h"
#include "runtime/device/network_watch.h"
#include "runtime/device/recording_url_opener.h"
#include "runtime/device/session_bus_address.h"
#include "runtime/sound/mixer_sound.h"
#include "runtime/sound/recording_sound.h"
#include "runtime/storage/environment.h"

namespace app {

namespace {

// A relative --data-dir is resolved against the working directory at this moment, so a later
// change of directory does not move the folders.
rt::DeviceFolders foldersFor(const Options& options, rt::FileIo& disk) {
  if (!options.dataDir.empty())
    return rt::DeviceFolders::underDataDir(std::filesystem::absolute(options.dataDir));
  return rt::DeviceFolders::ofDevice(rt::SystemEnvironment(), disk);
}

}  // namespace

// Members are built in the order the header declares them, whatever the order here. The disk must
// precede the files, the files must precede the stores and the folder saver, and the text and
// pictures must precede the renderer.
Platform::Platform(const Options& options, rt::Runtime& runtime, bool headless,
                   const std::filesystem::path& pictures)
    : files_(disk_, foldersFor(options, disk_)),
      stores_(disk_, files_.folders().stores()),
      device_({.manufacturer = options.manufacturer}),
      language_(rt::deviceLanguage(rt::LocaleVariables::fromProcess(), options.lang)),
      text_(std::make_shared<rt::PangoText>()),
      pictures_(pictures),
      renderer_(pictures_, *text_),
      folderPictures_(disk_, files_.folders().pictures) {
  const auto sounds = assetsFolder() / "sounds";
  if (headless) {
    sound_ = std::make_unique<rt::RecordingSound>(runtime.clock(), sounds);
    opener_ = std::make_unique<rt::RecordingUrlOpener>();
    auto announced = std::make_unique<rt::ManualNetworkWatch>();
    // Taken before the move, which leaves `announced` empty.
    announcedNetwork_ = announced.get();
    network_ = std::move(announced);
  } else {
    sound_ = std::make_unique<rt::MixerSound>(sounds);
    auto browser = std::make_unique<rt::SystemUrlOpener>();
    browser_ = browser.get();
    opener_ = std::move(browser);
    network_ = std::make_unique<rt::NetworkWatch>();
    // Also receives the folder saver, which must outlive it; the header declares that one first,
    // so it is destroyed later.
    dialogPictures_ = std::make_unique<rt::PortalPictureSaver>(
        rt::sessionBusAddress(rt::SystemEnvironment(), disk_), disk_, folderPictures_,
        "Save the picture");
    pictureSaver_ = dialogPictures_.get();
  }
}

void Platform::onNetworkChange(std::function<void()> listener) {
  networkListeners_.push_back(std::move(listener));
}

void Platform::poll() {
  web_.poll();
  if (browser_) browser_->reapFinished();
  // Listeners run in the order they were added. None may add another from inside its call, because
  // growing the vector would break the loop over it.
  if (network_->poll()) {
    rt::debugLog("[app] the network changed");
    for (const auto& listener : networkListeners_)
      listener();
  }
  if (dialogPictures_) dialogPictures_->poll();
}

}  // namespace app
