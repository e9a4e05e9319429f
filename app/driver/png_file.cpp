/*
 * Encodes a picture as PNG in memory, checks what stands at the target path and then writes the
 * file atomically. Each step that fails ends the write with its own message.
 */
#include "app/driver/png_file.h"

#include <string>
#include <string_view>
#include <system_error>

#include "runtime/image/image_codec.h"
#include "runtime/storage/atomic_file.h"
#include "runtime/storage/posix_file_io.h"
#include "runtime/storage/regular_file.h"

namespace app {

rt::IoStatus writePng(const rt::Image& image, const std::filesystem::path& file) {
  const auto png = rt::encodePng(image);
  if (png.empty())
    return rt::IoStatus::failure("cannot encode a picture of " + std::to_string(image.width) + "x" +
                                 std::to_string(image.height) + " pixels as PNG");
  std::error_code error;
  // With an error code, a failure here becomes a status instead of an exception.
  const std::filesystem::path absolute = std::filesystem::absolute(file, error);
  if (error)
    return rt::IoStatus::failure("cannot find the folder of " + file.string() + ": " +
                                 error.message());
  // The rename would put a file where a link, a device or a folder was.
  if (const rt::IoStatus replaceable = rt::checkReplaceable(absolute); !replaceable.ok())
    return replaceable;
  rt::PosixFileIo disk;
  // The view borrows the bytes of `png`, and its explicit length keeps zero bytes inside the
  // picture from ending it early.
  return rt::writeFileAtomically(
      disk, absolute, std::string_view(reinterpret_cast<const char*>(png.data()), png.size()));
}

}  // namespace app
