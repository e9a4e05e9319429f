#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

#include "runtime/storage/io_result.h"

namespace rt {

// The whole content of `file` when it is a regular file of at most `most` bytes. A folder, a
// pipe, a device or a longer file is refused with a message that says so, at once: the file is
// opened without waiting for a writer and looked at before a byte is read, and no more than
// `most` bytes and one are ever read, even from a file that grows meanwhile.
IoResult<std::string> readRegularFile(const std::filesystem::path& file, std::size_t most);

// Success when nothing is at `file` or a regular file is, so that writing a new file there
// replaces no more than a file; a failure that names what is there otherwise (a symbolic link,
// a device, a pipe, a folder), which a rename over it would replace.
IoStatus checkReplaceable(const std::filesystem::path& file);

}  // namespace rt
