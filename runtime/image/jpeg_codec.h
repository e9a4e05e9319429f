#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "runtime/image.h"
#include "runtime/image/codec_messages.h"
#include "runtime/image/image_limits.h"

namespace rt {

// libjpeg-turbo behind the image codec. Both calls note their failure and warnings in
// `messages` and throw nothing.

// The picture in `bytes` (which start with the JPEG signature): colour, grey and CMYK files
// all come out as opaque words. A cut or damaged file yields nothing, not a half-grey picture.
std::optional<Image> readJpeg(std::span<const std::uint8_t> bytes, const ImageLimits& limits,
                              CodecMessages& messages) noexcept;

// `rows` as a baseline JPEG at `quality` (1..100) without chroma subsampling, drawn over
// white; empty on failure.
std::vector<std::uint8_t> writeJpeg(PixelRows rows, int quality, CodecMessages& messages) noexcept;

}  // namespace rt
