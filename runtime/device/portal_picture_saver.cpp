/*
 * Saves a picture where the player chooses in the desktop's save dialog, or in the fallback's
 * folder when that cannot be done. save() only asks the question; the writing happens in
 * answered(), which the chooser calls from its poll(). A cancelled or ended dialog writes nothing,
 * while a missing dialog or an unusable place leads to keepInFolder().
 */
#include "runtime/device/portal_picture_saver.h"

#include <string_view>
#include <utility>

#include "runtime/debug_log.h"
#include "runtime/device/file_uri.h"
#include "runtime/device/picture_names.h"
#include "runtime/device/printable.h"
#include "runtime/storage/atomic_file.h"

namespace rt {
namespace {

void say(const std::string& line) {
  debugLog("[runtime] picture saver: " + line);
}

}  // namespace

PortalPictureSaver::PortalPictureSaver(std::optional<std::string> busAddress, FileIo& io,
                                       FolderPictureSaver& fallback, std::string title)
    : io_(io), fallback_(fallback), title_(std::move(title)), chooser_(std::move(busAddress)) {}

void PortalPictureSaver::save(std::vector<std::uint8_t> bytes, const std::string& proposedName) {
  // Checked before the dialog opens, because the same name may later go to the fallback folder.
  if (!isPlainFileName(proposedName)) {
    say("refused the name \"" + printable(proposedName) +
        "\", which is not a plain file name; nothing was written");
    return;
  }
  // The reply owns the bytes and the name, since save() returns long before the answer. It may
  // hold `this` because the chooser is a member and drops unanswered questions when destroyed.
  chooser_.askWhereToSave(title_, proposedName,
                          [this, bytes = std::move(bytes), proposedName](auto answer) {
                            answered(bytes, proposedName, answer);
                          });
}

void PortalPictureSaver::answered(const std::vector<std::uint8_t>& bytes,
                                  const std::string& proposedName,
                                  const PortalFileChooser::Answer& answer) {
  using Outcome = PortalFileChooser::Outcome;
  switch (answer.outcome) {
    case Outcome::Cancelled:
      say("the save dialog was cancelled; nothing was written");
      return;
    case Outcome::Ended:
      say("the save dialog ended without a place (" + printable(answer.reason) +
          "); nothing was written");
      return;
    case Outcome::Unavailable:
      keepInFolder(bytes, proposedName, "no save dialog (" + printable(answer.reason) + ")");
      return;
    case Outcome::Chosen:
      break;
  }
  if (answer.uris.empty()) {
    keepInFolder(bytes, proposedName, "the save dialog named no place");
    return;
  }
  // One picture was offered, so only the first URI is used and further ones are ignored.
  const std::optional<std::filesystem::path> file = localFileOfUri(answer.uris.front());
  if (!file) {
    keepInFolder(bytes, proposedName,
                 "refused the place the save dialog chose, which is not a local file: " +
                     printable(answer.uris.front()));
    return;
  }
  const IoStatus written = writeFileAtomically(
      io_, *file, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  // A failed write still keeps the picture, in the folder instead of the chosen place.
  if (!written.ok()) {
    keepInFolder(
        bytes, proposedName,
        "cannot write the picture where the player chose: " + printable(written.message()));
    return;
  }
  // Set only after the write succeeded, so a failure leaves the path of the previous picture.
  last_ = *file;
  say("saved " + printable(file->string()));
}

void PortalPictureSaver::keepInFolder(const std::vector<std::uint8_t>& bytes,
                                      const std::string& proposedName, const std::string& why) {
  say(why + "; keeping the picture in " + printable(fallback_.folder().string()));
  // The fallback may keep nothing; `last_` then stays as it was.
  if (std::optional<std::filesystem::path> kept = fallback_.keep(bytes, proposedName))
    last_ = std::move(kept);
}

}  // namespace rt
