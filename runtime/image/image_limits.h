#pragma once

#include <cstdint>

namespace rt {

// How big a decoded picture may be. Checked against the file's header before any pixel is
// allocated, so a hostile header cannot claim gigabytes.
struct ImageLimits {
  // The game's pictures are icons and a 1280 × 720 dish; a server's answer never needs more,
  // and a progressive JPEG's working buffers grow with the size.
  std::int64_t maxSide = 4096;               // widest and tallest accepted, in pixels
  std::int64_t maxPixels = 4096LL * 4096LL;  // width × height accepted (16 Mpixels, 64 MB)

  // Whether a picture of this size may be decoded; a zero or negative size never may.
  constexpr bool allows(std::int64_t width, std::int64_t height) const {
    return width > 0 && height > 0 && width <= maxSide && height <= maxSide &&
           width * height <= maxPixels;
  }
};

}  // namespace rt
