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

}  // namespace rt
