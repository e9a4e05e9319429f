#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>

#include "runtime/device/picture_saver.h"
#include "runtime/storage/file_io.h"

namespace rt {

// Keeps pictures in one folder, the player's Pictures folder (or DIR/pictures under a data dir),
// where no dialog is: each under a name that no earlier picture has, "Brisolde.jpg", then
// "Brisolde-2.jpg", ..., written crash-safely and never over a file that is there. A picture that
// cannot be written is logged and left; the game goes on.
class FolderPictureSaver final : public PictureSaver {
 public:
  // `io` must outlive it. The folder is made when a picture comes.
  FolderPictureSaver(FileIo& io, std::filesystem::path folder);

  // Writes the picture before it returns, as keep() does.
  void save(std::vector<std::uint8_t> bytes, const std::string& proposedName) override;
  std::optional<std::filesystem::path> lastSaved() const override { return last_; }

  // Writes `bytes` under the first free numbered name of `proposedName` and answers its path;
  // none (logged) when the name is not a plain file name or the picture cannot be written.
  std::optional<std::filesystem::path> keep(std::span<const std::uint8_t> bytes,
                                            std::string_view proposedName);
  const std::filesystem::path& folder() const { return folder_; }

 private:
  FileIo& io_;
  std::filesystem::path folder_;
  std::optional<std::filesystem::path> last_;
};

}  // namespace rt
