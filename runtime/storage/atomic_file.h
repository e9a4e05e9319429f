#pragma once

#include <filesystem>
#include <string_view>

#include "runtime/storage/file_io.h"

namespace rt {

// Where a whole-file write keeps the new content of "NAME" until it is complete: ".NAME.tmp"
// beside it. Store names and the paths Files takes never have that form, so it is never a file
// of ours; one left over by a crash is never read and the next write of NAME replaces it.
std::filesystem::path temporaryPathFor(const std::filesystem::path& file);

// Whether a file name has the form of a temporary file (".NAME.tmp").
bool isTemporaryName(std::string_view name);

// Replaces the content of `file` with `bytes` so that a crash at any moment leaves the old
// content or the new one, whole: the temporary file is written, flushed, closed, renamed over
// `file`, and then the folder is flushed. The folder must exist. On a failure the temporary file
// is removed where possible and `file` is the old one, except when the last step failed: then the
// new content is in place but may not yet survive a power cut.
IoStatus writeFileAtomically(FileIo& io, const std::filesystem::path& file, std::string_view bytes);

}  // namespace rt
