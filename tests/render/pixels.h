/*
 * Turns packed ARGB words into separate channels that tests can compare and print. Exact checks
 * use the defaulted equality; blended or antialiased colours go through near, and the stream
 * operator makes failures readable.
 */
#pragma once

#include <cstdint>
#include <cstdlib>
#include <ostream>

#include "runtime/image.h"

namespace rt::test {

// An opaque pixel's colour, channel by channel.
struct Rgb {
  int r = 0;
  int g = 0;
  int b = 0;
  bool operator==(const Rgb&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Rgb& c) {
  return out << "rgb(" << c.r << ", " << c.g << ", " << c.b << ")";
}

// Drops the top byte: 0xFFE07A1F gives 224, 122, 31.
inline Rgb rgbOf(std::uint32_t argb) {
  return {int(argb >> 16 & 0xFF), int(argb >> 8 & 0xFF), int(argb & 0xFF)};
}

inline Rgb rgbAt(const Image& image, int x, int y) {
  return rgbOf(image.at(x, y));
}

// Whether every channel is within `tolerance` of the expected one.
inline bool near(const Rgb& actual, const Rgb& expected, int tolerance = 3) {
  // The bound is inclusive: 131 matches 128 at a tolerance of 3.
  return std::abs(actual.r - expected.r) <= tolerance &&
         std::abs(actual.g - expected.g) <= tolerance &&
         std::abs(actual.b - expected.b) <= tolerance;
}

inline constexpr Rgb kWhite{255, 255, 255};
inline constexpr Rgb kBlack{0, 0, 0};
inline constexpr Rgb kRed{255, 0, 0};
inline constexpr Rgb kBlue{0, 0, 255};

}  // namespace rt::test
