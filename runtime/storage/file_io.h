#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/storage/io_result.h"

namespace rt {

// A file open for writing, from FileIo::openForWriting. Closing is a call of its own so that its
// failure is seen; a file dropped while open is closed quietly.
class WritableFile {
 public:
  virtual ~WritableFile() = default;

  // Appends all of `bytes`.
  virtual IoStatus write(std::string_view bytes) = 0;
  // Puts what was written on the disk itself (fsync), so that it survives a power cut.
  virtual IoStatus flush() = 0;
  // Closes the file; every later call fails.
  virtual IoStatus close() = 0;
};

// The one way bytes reach the disk and come back. Storage goes through it only, so that tests
// can put a disk under it that fills up, fails or loses power at any step.
class FileIo {
 public:
  virtual ~FileIo() = default;

  // Creates `file`, or empties the one there, for writing. Its folder must exist.
  virtual IoResult<std::unique_ptr<WritableFile>> openForWriting(
      const std::filesystem::path& file) = 0;
  // Creates `file` for writing, where nothing is yet: never one that is there (a failure that is
  // taken()). Its folder must exist.
  virtual IoResult<std::unique_ptr<WritableFile>> createForWriting(
      const std::filesystem::path& file) = 0;
  // Gives `from` the name `to` in one step, replacing the file at `to`.
  virtual IoStatus rename(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
  // Gives `from` the name `to` in one step unless something is at `to`: then a failure that is
  // taken(), and nothing changes.
  virtual IoStatus renameWithoutReplacing(const std::filesystem::path& from,
                                          const std::filesystem::path& to) = 0;
  // Puts the folder's entries (files created, renamed or removed in it) on the disk itself.
  virtual IoStatus flushFolder(const std::filesystem::path& folder) = 0;
  // The whole content of `file`; a failure that is missing() when there is none.
  virtual IoResult<std::string> readFile(const std::filesystem::path& file) = 0;
  // Creates `folder` and its missing parents (there already is fine); what it creates is on the
  // disk itself when it returns.
  virtual IoStatus createFolders(const std::filesystem::path& folder) = 0;
  // Whether a file or folder is at `path`.
  virtual bool exists(const std::filesystem::path& path) = 0;
  // Removes a file or an empty folder.
  virtual IoStatus remove(const std::filesystem::path& path) = 0;
  // The names in `folder`, without "." and "..", sorted.
  virtual IoResult<std::vector<std::string>> listFolder(const std::filesystem::path& folder) = 0;
};

}  // namespace rt
