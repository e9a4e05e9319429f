#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace rt {

// Rows of pixels held elsewhere, in the form of Image's words: `width` words a row, the first
// word of each row `stride` words after the one before.
struct PixelRows {
  const std::uint32_t* first = nullptr;
  int width = 0;
  int height = 0;
  std::size_t stride = 0;

  const std::uint32_t* row(int y) const { return first + std::size_t(y) * stride; }
};

// Decoded pixels in the form the renderer draws: rows of 32-bit native-endian ARGB words,
// alpha premultiplied (cairo's ARGB32), no padding between rows.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;  // width × height words, row by row

  Image() = default;
  Image(int w, int h, std::uint32_t fill = 0)
      : width(w), height(h), pixels(std::size_t(w) * h, fill) {}

  bool empty() const { return width <= 0 || height <= 0; }
  PixelRows rows() const { return {pixels.data(), width, height, std::size_t(width)}; }
  std::uint32_t& at(int x, int y) { return pixels[std::size_t(y) * width + x]; }
  std::uint32_t at(int x, int y) const { return pixels[std::size_t(y) * width + x]; }
};

}  // namespace rt
