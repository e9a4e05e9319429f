#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/options.h"
#include "runtime/device/device_id.h"
#include "runtime/device/device_info.h"
#include "runtime/device/folder_picture_saver.h"
#include "runtime/device/manual_network_watch.h"
#include "runtime/device/network_changes.h"
#include "runtime/device/picture_saver.h"
#include "runtime/device/portal_picture_saver.h"
#include "runtime/device/system_url_opener.h"
#include "runtime/device/url_opener.h"
#include "runtime/render/object_camera.h"
#include "runtime/render/renderer.h"
#include "runtime/render/svg_pictures.h"
#include "runtime/runtime.h"
#include "runtime/sound/sound_output.h"
#include "runtime/storage/files.h"
#include "runtime/storage/local_stores.h"
#include "runtime/storage/posix_file_io.h"
#include "runtime/text/pango_text.h"
#include "runtime/web/web_client.h"

namespace app {

// The runtime's real parts as the game meets them, one of each for the whole run. A window
// and a headless run differ only in the sound (the device's mixer, or a recording), opening
// addresses (the browser, or a record), network changes (the kernel's, or announced) and keeping
// a picture (the desktop's save dialog, or straight into the pictures folder); the storage, the
// web, the text and the pictures are the same real ones in both.
class Platform {
 public:
  // `headless` picks the twins; `pictures` is the folder of the SVG art.
  Platform(const Options& options, rt::Runtime& runtime, bool headless,
           const std::filesystem::path& pictures);
  Platform(const Platform&) = delete;
  Platform& operator=(const Platform&) = delete;

  rt::Files& files() { return files_; }
  rt::LocalStores& stores() { return stores_; }
  rt::WebClient& web() { return web_; }
  rt::SoundOutput& sound() { return *sound_; }
  rt::UrlOpener& opener() { return *opener_; }
  rt::NetworkChanges& network() { return *network_; }
  // Keeps the player's pictures: through the save dialog in a window (the pictures folder where
  // there is none), into the pictures folder headless.
  rt::PictureSaver& pictureSaver() { return *pictureSaver_; }
  const rt::DeviceInfo& device() const { return device_; }
  const std::string& language() const { return language_; }
  const rt::DeviceId& deviceId() const { return deviceId_; }
  const std::shared_ptr<rt::PangoText>& text() const { return text_; }
  rt::SvgPictures& pictures() { return pictures_; }
  rt::Renderer& renderer() { return renderer_; }
  // Pictures of single objects (the child's dish) as JPEG files.
  rt::ObjectCamera& camera() { return camera_; }

  // What the loop does between frames: delivers web answers, reaps finished browser starts,
  // tells network changes and writes the pictures whose save dialog has answered.
  void poll();
  // `listener` runs in poll() after each change of the device's network.
  void onNetworkChange(std::function<void()> listener);
  // Headless, the network changes when a test says so; null in a window, where it is the
  // device's.
  rt::ManualNetworkWatch* announcedNetwork() { return announcedNetwork_; }

 private:
  rt::PosixFileIo disk_;
  rt::Files files_;
  rt::LocalStores stores_;
  rt::WebClient web_;
  rt::DeviceInfo device_;
  std::string language_;
  rt::DeviceId deviceId_;
  std::shared_ptr<rt::PangoText> text_;
  rt::SvgPictures pictures_;
  rt::Renderer renderer_;
  rt::ObjectCamera camera_{renderer_};
  std::unique_ptr<rt::SoundOutput> sound_;
  std::unique_ptr<rt::UrlOpener> opener_;
  std::unique_ptr<rt::NetworkChanges> network_;
  rt::ManualNetworkWatch* announcedNetwork_ = nullptr;
  std::vector<std::function<void()>> networkListeners_;
  rt::SystemUrlOpener* browser_ = nullptr;  // the window's opener, whose starts are reaped
  rt::FolderPictureSaver folderPictures_;
  std::unique_ptr<rt::PortalPictureSaver> dialogPictures_;  // the window's
  rt::PictureSaver* pictureSaver_ = &folderPictures_;
};

}  // namespace app
