#include "runtime/storage/atomic_file.h"

namespace rt {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kTemporarySuffix = ".tmp";

// Gives up on the temporary file; the failure that led here is the one the caller hears about.
IoStatus abandon(FileIo& io, const fs::path& temporary, IoStatus failure) {
  io.remove(temporary);
  return failure;
}

}  // namespace

fs::path temporaryPathFor(const fs::path& file) {
  return file.parent_path() / ("." + file.filename().string() + std::string(kTemporarySuffix));
}

bool isTemporaryName(std::string_view name) {
  return name.size() > 1 + kTemporarySuffix.size() && name.front() == '.' &&
         name.ends_with(kTemporarySuffix);
}

IoStatus writeFileAtomically(FileIo& io, const fs::path& file, std::string_view bytes) {
  const fs::path temporary = temporaryPathFor(file);
  fs::path folder = file.parent_path();
  if (folder.empty()) folder = ".";

  IoResult<std::unique_ptr<WritableFile>> opened = io.openForWriting(temporary);
  // Nothing of ours was made; whatever is at that name is left as it is.
  if (!opened.ok()) return opened.status();
  WritableFile& out = *opened.value();
  if (IoStatus status = out.write(bytes); !status.ok()) return abandon(io, temporary, status);
  if (IoStatus status = out.flush(); !status.ok()) return abandon(io, temporary, status);
  if (IoStatus status = out.close(); !status.ok()) return abandon(io, temporary, status);
  opened.value().reset();
  if (IoStatus status = io.rename(temporary, file); !status.ok()) {
    return abandon(io, temporary, status);
  }
  if (IoStatus status = io.flushFolder(folder); !status.ok()) {
    return IoStatus::failure(file.string() +
                             " is replaced but may not survive a power cut: " + status.message());
  }
  return {};
}

}  // namespace rt
