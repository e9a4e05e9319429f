#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "runtime/device/folder_picture_saver.h"
#include "runtime/device/picture_saver.h"
#include "runtime/device/portal_file_chooser.h"
#include "runtime/storage/file_io.h"

namespace rt {

// Keeps a picture where the player chooses in the desktop's save dialog (through the desktop
// portal), written crash-safely at the chosen place. A cancelled or otherwise ended dialog
// writes nothing. Where no dialog can be had (no bus, no portal, a failed call), and where the
// chosen place is no local file or cannot be written, the picture goes to the folder saver
// instead, with a log line that says why. The answers come from poll(); save() never waits.
class PortalPictureSaver final : public PictureSaver {
 public:
  // Asks the portal on the bus at `busAddress` (none: there is no bus), with the dialog title
  // `title`; writes through `io`. `io` and `fallback` must outlive it.
  PortalPictureSaver(std::optional<std::string> busAddress, FileIo& io,
                     FolderPictureSaver& fallback, std::string title);

  // Opens the dialog, proposing `proposedName`; the picture is written when the answer comes.
  void save(std::vector<std::uint8_t> bytes, const std::string& proposedName) override;
  // The last picture written, at the chosen place or in the fallback folder.
  std::optional<std::filesystem::path> lastSaved() const override { return last_; }

  // Writes what the answers that have come ask for; never blocks. The loop runs it between
  // frames.
  void poll() { chooser_.poll(); }
  // Saves whose answer has not come yet.
  std::size_t waiting() const { return chooser_.waiting(); }
  // Whether the bus is reached, so that a save's dialog is asked for at once.
  bool connected() const { return chooser_.connected(); }

 private:
  void answered(const std::vector<std::uint8_t>& bytes, const std::string& proposedName,
                const PortalFileChooser::Answer& answer);
  void keepInFolder(const std::vector<std::uint8_t>& bytes, const std::string& proposedName,
                    const std::string& why);

  FileIo& io_;
  FolderPictureSaver& fallback_;
  std::string title_;
  std::optional<std::filesystem::path> last_;
  PortalFileChooser chooser_;
};

}  // namespace rt
