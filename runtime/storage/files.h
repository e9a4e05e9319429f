#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/storage/device_folders.h"
#include "runtime/storage/file_io.h"

namespace rt {

// Whole files in the device's folders, by a path relative to one of them ("vexo/privacy.ptx").
// Paths may come from outside (names a server sends become cache file names), so an empty or
// absolute path, one with a ".." component, or one that names a temporary file (".NAME.tmp") is
// refused with a log line and never reaches the disk.
class Files {
 public:
  // `io` must outlive it.
  Files(FileIo& io, DeviceFolders folders);

  const DeviceFolders& folders() const { return folders_; }

  // The file's whole content; none when it is missing, unreadable (logged) or refused.
  std::optional<std::string> read(DeviceFolder folder, std::string_view path);
  // Replaces the file's content, making missing folders on the way, so that a crash leaves the
  // old content or the new one; false (logged) when it cannot, and then the old file is kept.
  bool write(DeviceFolder folder, std::string_view path, std::string_view bytes);
  // Makes the folder and its missing parents; false (logged) when it cannot.
  bool createFolders(DeviceFolder folder, std::string_view path);
  // Whether a file or folder is there; false for a refused path.
  bool exists(DeviceFolder folder, std::string_view path);

  // Where `path` leads in `folder`; none (logged) when it is refused.
  std::optional<std::filesystem::path> resolve(DeviceFolder folder, std::string_view path) const;

 private:
  FileIo& io_;
  DeviceFolders folders_;
};

}  // namespace rt
