#pragma once

#include <filesystem>

#include "runtime/storage/environment.h"
#include "runtime/storage/file_io.h"

namespace rt {

// One of the folders the game keeps files in.
enum class DeviceFolder {
  AppStorage,  // the app's private storage ("vexo/privacy.ptx")
  Documents,   // the user's documents
  Home,        // the user's home: the maker's games share their list of installed games there
  Pictures,    // the user's pictures: where a picture the player keeps goes without a dialog
};

// Where the four folders are on this device.
struct DeviceFolders {
  std::filesystem::path appStorage;
  std::filesystem::path documents;
  std::filesystem::path home;
  std::filesystem::path pictures;

  // The path of `folder`.
  const std::filesystem::path& of(DeviceFolder folder) const;
  // Where the key-value stores live: "stores" in the app storage.
  std::filesystem::path stores() const { return appStorage / "stores"; }

  // The folders by the XDG rules: app storage is $XDG_DATA_HOME/brisolde (default
  // ~/.local/share/brisolde), documents and pictures are XDG_DOCUMENTS_DIR and XDG_PICTURES_DIR
  // in $XDG_CONFIG_HOME/user-dirs.dirs (default ~/.config; no such entry: ~/Documents and
  // ~/Pictures), home is $HOME. Relative XDG values are ignored, as the XDG rules say.
  // user-dirs.dirs is read through `io`.
  static DeviceFolders ofDevice(const Environment& environment, FileIo& io);
  // All four under `dataDir` (the game's --data-dir): DIR/app, DIR/documents, DIR/home and
  // DIR/pictures, so that tests and the driver never touch the user's own folders.
  static DeviceFolders underDataDir(const std::filesystem::path& dataDir);
};

}  // namespace rt
