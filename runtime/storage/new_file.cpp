/*
 * Creates a file whose final name appears only once its bytes are complete and flushed. The bytes
 * first go to a temporary file, which is written, flushed and closed, then renamed to the first
 * free candidate name. The order carries the guarantee: a rename before the flush could leave a
 * named file without its content after a power cut.
 */
#include "runtime/storage/new_file.h"

#include <memory>
#include <optional>

namespace rt {
namespace {

namespace fs = std::filesystem;

// Temporary files left by crashes are skipped, up to this many.
constexpr int kMostTemporaryNames = 1000;

struct Temporary {
  fs::path path;
  std::unique_ptr<WritableFile> file;
};

// A temporary file of our own beside the first name: one that nobody else writes.
IoResult<Temporary> createTemporary(FileIo& io, const fs::path& folder, const std::string& name) {
  IoStatus last;
  for (int k = 1; k <= kMostTemporaryNames; ++k) {
    fs::path path = folder / ("." + name + "." + std::to_string(k) + ".tmp");
    IoResult<std::unique_ptr<WritableFile>> created = io.createForWriting(path);
    if (created.ok()) return Temporary{std::move(path), std::move(created.value())};
    // Only a taken name is worth another try; any other failure, such as a missing folder, is
    // returned at once.
    if (!created.status().taken()) return created.status();
    last = created.status();
  }
  return IoStatus::failure(last.message() + " (and " + std::to_string(kMostTemporaryNames - 1) +
                           " more temporary names are taken)");
}

IoStatus writeWhole(WritableFile& file, std::string_view bytes) {
  if (IoStatus status = file.write(bytes); !status.ok()) return status;
  if (IoStatus status = file.flush(); !status.ok()) return status;
  return file.close();
}

}  // namespace

IoResult<fs::path> writeNewFile(FileIo& io, const fs::path& folder, const NameForNumber& nameFor,
                                std::string_view bytes, int mostNames) {
  // The temporary name comes from candidate 1 whichever name wins in the end: "a.png" gives
  // ".a.png.1.tmp".
  IoResult<Temporary> temporary = createTemporary(io, folder, nameFor(1));
  if (!temporary.ok()) return temporary.status();
  const fs::path written = temporary.value().path;
  const IoStatus whole = writeWhole(*temporary.value().file, bytes);
  // Destroys the writer before the file is removed or renamed, also when a failed write skipped
  // close().
  temporary.value().file.reset();
  if (!whole.ok()) {
    io.remove(written);
    return whole;
  }

  std::optional<fs::path> named;
  // A taken name costs one more rename, not another write of the bytes.
  for (int number = 1; number <= mostNames && !named; ++number) {
    const fs::path file = folder / nameFor(number);
    IoStatus status = io.renameWithoutReplacing(written, file);
    if (status.ok()) {
      named = file;
    } else if (!status.taken()) {
      io.remove(written);
      return status;
    }
  }
  if (!named) {
    io.remove(written);
    return IoStatus::failure("every name from " + (folder / nameFor(1)).string() + " to " +
                             nameFor(mostNames) + " is taken");
  }
  // The file already has its final name here, so this failure removes nothing.
  if (IoStatus status = io.flushFolder(folder); !status.ok()) {
    return IoStatus::failure(named->string() +
                             " is written but may not survive a power cut: " + status.message());
  }
  return *named;
}

}  // namespace rt
