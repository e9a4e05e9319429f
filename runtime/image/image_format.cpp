/*
 * Tells PNG from JPEG by comparing the first bytes with each signature; anything else, including
 * input too short to hold one, is unknown.
 */
#include "runtime/image/image_format.h"

#include <algorithm>
#include <array>

namespace rt {
namespace {

constexpr std::array<std::uint8_t, 8> kPngSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// SOI followed by the first marker's 0xFF.
constexpr std::array<std::uint8_t, 3> kJpegSignature = {0xFF, 0xD8, 0xFF};

template <std::size_t N>
bool startsWith(std::span<const std::uint8_t> bytes, const std::array<std::uint8_t, N>& prefix) {
  // The size test must come first, as std::equal reads N bytes without checking where the input
  // ends.
  return bytes.size() >= N && std::equal(prefix.begin(), prefix.end(), bytes.begin());
}

}  // namespace

ImageFormat imageFormatOf(std::span<const std::uint8_t> bytes) {
  if (startsWith(bytes, kPngSignature)) return ImageFormat::png;
  if (startsWith(bytes, kJpegSignature)) return ImageFormat::jpeg;
  return ImageFormat::unknown;
}

}  // namespace rt
