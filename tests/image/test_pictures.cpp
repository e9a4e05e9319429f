/*
 * Builds two test pictures from pixel coordinates alone, so equal sizes give equal pixels, and
 * measures how far two pictures differ in colour, leaving alpha out.
 */
#include "tests/image/test_pictures.h"

#include <algorithm>
#include <cstdlib>

#include "runtime/image/pixel_format.h"

namespace rt::test {

Image smoothPicture(int width, int height) {
  Image image(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Without the max, a picture one pixel wide would divide by zero.
      const std::uint32_t r = std::uint32_t(x * 255 / std::max(1, width - 1));
      const std::uint32_t g = std::uint32_t(y * 255 / std::max(1, height - 1));
      // Blue runs from 64 to 191: in the far corner x + y is width + height - 2, which gives 127 +
      // 64.
      const std::uint32_t b = std::uint32_t((x + y) * 127 / std::max(1, width + height - 2) + 64);
      image.at(x, y) = pixel::premultiplied(r, g, b, 255);
    }
  }
  return image;
}

Image translucentPicture(int width, int height) {
  Image image(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // 7 and 256 share no factor, so a row of 256 pixels holds each alpha once.
      const std::uint32_t a = std::uint32_t(x * 7 + y * 13) % 256;
      const std::uint32_t r = std::uint32_t(x * 31 + y) % 256;
      const std::uint32_t g = std::uint32_t(y * 17) % 256;
      const std::uint32_t b = 255 - r;
      image.at(x, y) = pixel::premultiplied(r, g, b, a);
    }
  }
  return image;
}

double meanChannelError(const Image& a, const Image& b) {
  double total = 0;
  for (std::size_t i = 0; i < a.pixels.size(); ++i) {
    for (int shift : {16, 8, 0}) {
      // The casts come before the subtraction, as unsigned 10 - 12 would wrap instead of giving
      // -2.
      total += std::abs(int((a.pixels[i] >> shift) & 0xFF) - int((b.pixels[i] >> shift) & 0xFF));
    }
  }
  return total / (3.0 * double(a.pixels.size()));
}

}  // namespace rt::test
