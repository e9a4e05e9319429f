#pragma once

#include "runtime/storage/file_io.h"

namespace rt {

// FileIo on the device's own disk, through POSIX calls. Interrupted calls are retried and short
// writes carried on; every failure names the path and the system's reason.
class PosixFileIo final : public FileIo {
 public:
  IoResult<std::unique_ptr<WritableFile>> openForWriting(
      const std::filesystem::path& file) override;
  IoResult<std::unique_ptr<WritableFile>> createForWriting(
      const std::filesystem::path& file) override;
  IoStatus rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
  // Where the file system cannot rename that way, a hard link and the removal of `from` do it.
  IoStatus renameWithoutReplacing(const std::filesystem::path& from,
                                  const std::filesystem::path& to) override;
  IoStatus flushFolder(const std::filesystem::path& folder) override;
  IoResult<std::string> readFile(const std::filesystem::path& file) override;
  IoStatus createFolders(const std::filesystem::path& folder) override;
  bool exists(const std::filesystem::path& path) override;
  IoStatus remove(const std::filesystem::path& path) override;
  IoResult<std::vector<std::string>> listFolder(const std::filesystem::path& folder) override;
};

}  // namespace rt
