#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "runtime/image.h"
#include "runtime/image/image_limits.h"

namespace rt {

// Pictures to PNG or JPEG bytes and back. Icons come from a server, so bytes are hostile:
// whatever fails yields an empty result and one "[runtime] image: cannot ..." log line, never
// a crash or an exception. The libraries' warnings go to the log too.

// `image` as a PNG: 8-bit RGBA with straight alpha, which decodes back to the same words.
// Empty when the image is empty or its pixels do not match its size.
std::vector<std::uint8_t> encodePng(const Image& image) noexcept;

// `image` as a baseline JPEG at `quality` (clamped to 1..100), every colour at full resolution
// (4:4:4) so a child's drawing stays crisp. JPEG has no alpha: the picture is drawn over
// white first, so transparent parts come out white.
std::vector<std::uint8_t> encodeJpeg(const Image& image, int quality) noexcept;
// The same for rows held elsewhere (a canvas's), read in place.
std::vector<std::uint8_t> encodeJpeg(PixelRows rows, int quality) noexcept;

// The picture in `bytes`, PNG or JPEG by their signature, as premultiplied words. Nothing when
// the bytes are not one whole picture, or when its size is outside `limits` (checked before
// any pixel is allocated).
std::optional<Image> decodeImage(std::span<const std::uint8_t> bytes,
                                 const ImageLimits& limits = {}) noexcept;

}  // namespace rt
