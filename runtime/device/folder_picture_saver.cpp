/*
 * Saves each picture as a new file in one folder. save hands over to keep, which checks the name,
 * makes the folder, writes under a numbered name and remembers the path for lastSaved. Failures
 * are logged and not thrown on purpose, and they leave the last saved path as it was.
 */
#include "runtime/device/folder_picture_saver.h"

#include <string>

#include "runtime/debug_log.h"
#include "runtime/device/picture_names.h"
#include "runtime/device/printable.h"
#include "runtime/storage/new_file.h"

namespace rt {

FolderPictureSaver::FolderPictureSaver(FileIo& io, std::filesystem::path folder)
    : io_(io), folder_(std::move(folder)) {}

void FolderPictureSaver::save(std::vector<std::uint8_t> bytes, const std::string& proposedName) {
  keep(bytes, proposedName);
}

std::optional<std::filesystem::path> FolderPictureSaver::keep(std::span<const std::uint8_t> bytes,
                                                              std::string_view proposedName) {
  // Checked before any file work, so a refused name does not even create the folder.
  if (!isPlainFileName(proposedName)) {
    debugLog("[runtime] picture saver: refused the name \"" + printable(proposedName) +
             "\", which is not a plain file name; nothing was written");
    return std::nullopt;
  }
  const std::string name(proposedName);
  IoStatus made = io_.createFolders(folder_);
  // If the folder cannot be made, nothing is written and that status becomes the result, so the
  // one check below covers both failures.
  IoResult<std::filesystem::path> written =
      made.ok() ? writeNewFile(
                      io_, folder_, [&](int number) { return numberedName(name, number); },
                      std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()))
                : IoResult<std::filesystem::path>(made);
  if (!written.ok()) {
    debugLog("[runtime] picture saver: cannot keep the picture in " + printable(folder_.string()) +
             ": " + printable(written.status().message()));
    return std::nullopt;
  }
  last_ = written.value();
  debugLog("[runtime] picture saver: kept " + printable(last_->string()));
  return last_;
}

}  // namespace rt
