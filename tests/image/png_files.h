#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace rt::test {

// A PNG of any kind, described sample by sample, for the kinds our encoder never writes.
struct PngSource {
  int width = 0;
  int height = 0;
  int colorType = 0;  // PNG_COLOR_TYPE_*
  int bitDepth = 8;
  bool interlaced = false;
  std::vector<int> samples;                // row by row, each pixel's channels at bitDepth
  std::vector<std::uint8_t> palette;       // R, G, B per entry
  std::vector<std::uint8_t> paletteAlpha;  // tRNS for a palette
  int transparentGrey = -1;                // tRNS for grey, or none
};

// The file libpng writes for `source`; empty if libpng refuses it.
std::vector<std::uint8_t> writePng(const PngSource& source);

// One chunk: length, type, data and a CRC that matches unless `breakCrc`.
std::vector<std::uint8_t> pngChunk(std::string_view type, const std::vector<std::uint8_t>& data,
                                   bool breakCrc = false);

// Where the first chunk after the signature and IHDR starts.
constexpr std::size_t kAfterPngHeader = 8 + 25;

}  // namespace rt::test
