/*
 * Checks the input of each encode or decode, hands it to the PNG or JPEG codec and logs the
 * outcome. The codec fills a CodecMessages local to the call, which is logged once the codec has
 * returned. The caller sees a failure only as an empty result.
 */
#include "runtime/image/image_codec.h"

#include <algorithm>

#include "runtime/image/codec_messages.h"
#include "runtime/image/image_format.h"
#include "runtime/image/jpeg_codec.h"
#include "runtime/image/png_codec.h"

namespace rt {
namespace {

// The reason an image cannot be encoded at all, or null when it can.
const char* unencodable(const Image& image) {
  if (image.empty()) return "empty image";
  // The writers step through rows by width and height from a raw pointer, so a short vector would
  // be read past its end.
  if (image.pixels.size() != std::size_t(image.width) * std::size_t(image.height)) {
    return "pixel count does not match the size";
  }
  return nullptr;
}

}  // namespace

std::vector<std::uint8_t> encodePng(const Image& image) noexcept {
  CodecMessages messages;
  std::vector<std::uint8_t> file;
  if (const char* reason = unencodable(image)) {
    messages.fail(reason);
  } else {
    file = writePng(image, messages);
  }
  messages.log("encode PNG");
  return file;
}

std::vector<std::uint8_t> encodeJpeg(const Image& image, int quality) noexcept {
  // The overload below gets only a pointer and cannot check the pixel count. It logs for itself,
  // so this one logs only its own refusal.
  if (const char* reason = unencodable(image)) {
    CodecMessages messages;
    messages.fail(reason);
    messages.log("encode JPEG");
    return {};
  }
  return encodeJpeg(image.rows(), quality);
}

std::vector<std::uint8_t> encodeJpeg(PixelRows rows, int quality) noexcept {
  CodecMessages messages;
  std::vector<std::uint8_t> file;
  if (!rows.first || rows.width <= 0 || rows.height <= 0) {
    messages.fail("empty image");
  } else if (rows.stride < std::size_t(rows.width)) {
    // With width 10 and stride 8, each row would share its last two words with the next.
    messages.fail("rows overlap");
  } else {
    file = writeJpeg(rows, std::clamp(quality, 1, 100), messages);
  }
  messages.log("encode JPEG");
  return file;
}

std::optional<Image> decodeImage(std::span<const std::uint8_t> bytes,
                                 const ImageLimits& limits) noexcept {
  CodecMessages messages;
  std::optional<Image> image;
  switch (imageFormatOf(bytes)) {
    case ImageFormat::png:
      image = readPng(bytes, limits, messages);
      break;
    case ImageFormat::jpeg:
      image = readJpeg(bytes, limits, messages);
      break;
    case ImageFormat::unknown:
      messages.fail(bytes.empty() ? "no bytes" : "neither PNG nor JPEG");
      break;
  }
  messages.log("decode");
  return image;
}

}  // namespace rt
