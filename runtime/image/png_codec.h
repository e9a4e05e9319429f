#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "runtime/image.h"
#include "runtime/image/codec_messages.h"
#include "runtime/image/image_limits.h"

namespace rt {

// libpng behind the image codec. Both calls note their failure and warnings in `messages`
// and throw nothing.

// The picture in `bytes` (which start with the PNG signature): palette, grey, 16-bit and
// interlaced files all come out as premultiplied words.
std::optional<Image> readPng(std::span<const std::uint8_t> bytes, const ImageLimits& limits,
                             CodecMessages& messages) noexcept;

// `image` as an 8-bit straight-alpha RGBA PNG; empty on failure.
std::vector<std::uint8_t> writePng(const Image& image, CodecMessages& messages) noexcept;

}  // namespace rt
