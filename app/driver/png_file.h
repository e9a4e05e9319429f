#pragma once

#include <filesystem>

#include "runtime/image.h"
#include "runtime/storage/io_result.h"

namespace app {

// Writes `image` to `file` as PNG, so that a crash leaves the old file or the new one whole. What
// is at `file` and is not a regular file (a symbolic link, a device) is left as it is, and the
// write fails. The failure says why (a missing folder, a full disk, an image too large to encode).
rt::IoStatus writePng(const rt::Image& image, const std::filesystem::path& file);

}  // namespace app
