#pragma once

#include <algorithm>
#include <cstdint>

namespace rt::pixel {

// Conversions between the renderer's words (native-endian ARGB, alpha premultiplied) and the
// straight-alpha bytes that files hold.

// `channel` × `alpha` / 255, rounded to nearest, without a division.
constexpr std::uint32_t scaleByAlpha(std::uint32_t channel, std::uint32_t alpha) {
  const std::uint32_t t = channel * alpha + 128;
  return (t + (t >> 8)) >> 8;
}

// The word for a straight-alpha colour.
constexpr std::uint32_t premultiplied(std::uint32_t r, std::uint32_t g, std::uint32_t b,
                                      std::uint32_t a) {
  if (a == 255) return 0xFF000000u | r << 16 | g << 8 | b;
  return a << 24 | scaleByAlpha(r, a) << 16 | scaleByAlpha(g, a) << 8 | scaleByAlpha(b, a);
}

// Writes the straight-alpha R, G, B, A bytes of `word`. Premultiplying them again gives `word`
// back exactly; a fully transparent word becomes transparent black, as its colour is gone.
constexpr void unpremultiply(std::uint32_t word, std::uint8_t* rgba) {
  const std::uint32_t a = word >> 24;
  std::uint32_t r = (word >> 16) & 0xFF, g = (word >> 8) & 0xFF, b = word & 0xFF;
  if (a == 0) {
    r = g = b = 0;
  } else if (a != 255) {
    // A channel above alpha is not a valid premultiplied word; clamping keeps it bright.
    r = std::min<std::uint32_t>(255, (r * 255 + a / 2) / a);
    g = std::min<std::uint32_t>(255, (g * 255 + a / 2) / a);
    b = std::min<std::uint32_t>(255, (b * 255 + a / 2) / a);
  }
  rgba[0] = static_cast<std::uint8_t>(r);
  rgba[1] = static_cast<std::uint8_t>(g);
  rgba[2] = static_cast<std::uint8_t>(b);
  rgba[3] = static_cast<std::uint8_t>(a);
}

// The opaque word that `word` shows when drawn over white: a saved dish has no alpha, and
// its transparent corners must look like paper, not like ink.
constexpr std::uint32_t overWhite(std::uint32_t word) {
  const std::uint32_t a = word >> 24;
  if (a == 255) return word;
  const std::uint32_t paper = 255 - a;  // premultiplied: white shows through by 1 - alpha
  const auto channel = [&](int shift) {
    return std::min<std::uint32_t>(255, ((word >> shift) & 0xFF) + paper) << shift;
  };
  return 0xFF000000u | channel(16) | channel(8) | channel(0);
}

}  // namespace rt::pixel
