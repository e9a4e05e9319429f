#pragma once

#include <cstdint>
#include <vector>

namespace rt {

// Decoded pixels in the form the renderer draws: rows of 32-bit native-endian ARGB words,
// alpha premultiplied (cairo's ARGB32), no padding between rows.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;  // width × height words, row by row

  Image() = default;
  Image(int w, int h, std::uint32_t fill = 0) : width(w), height(h), pixels(std::size_t(w) * h, fill) {}

  bool empty() const { return width <= 0 || height <= 0; }
  std::uint32_t& at(int x, int y) { return pixels[std::size_t(y) * width + x]; }
  std::uint32_t at(int x, int y) const { return pixels[std::size_t(y) * width + x]; }
};

}  // namespace rt
