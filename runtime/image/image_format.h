#pragma once

#include <cstdint>
#include <span>

namespace rt {

// The kinds of picture file the game reads.
enum class ImageFormat { unknown, png, jpeg };

// The format of `bytes`, told by their signature alone: a file name or a server's content
// type can lie.
ImageFormat imageFormatOf(std::span<const std::uint8_t> bytes);

}  // namespace rt
