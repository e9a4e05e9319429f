#include "runtime/image/pixel_format.h"

#include <gtest/gtest.h>

#include <array>

#include "runtime/image/image_format.h"

namespace rt {
namespace {

TEST(PixelFormat, PremultipliesWithRounding) {
  struct Case {
    std::uint32_t r, g, b, a;
    std::uint32_t word;
  };
  for (const Case& c : std::array<Case, 5>{{
           {255, 0, 0, 255, 0xFFFF0000u},
           {0, 255, 0, 128, 0x80008000u},
           {100, 100, 100, 50, 0x32141414u},   // 19.6 rounds up
           {200, 200, 200, 128, 0x80646464u},  // 100.4 rounds down
           {255, 255, 255, 0, 0x00000000u},
       }}) {
    EXPECT_EQ(pixel::premultiplied(c.r, c.g, c.b, c.a), c.word) << std::hex << c.word;
  }
}

// A PNG holds straight alpha, so icons pass through this pair on every save and load: any
// premultiplied word must survive it unchanged.
TEST(PixelFormat, EveryPremultipliedWordSurvivesUnpremultiplying) {
  for (std::uint32_t a = 0; a <= 255; ++a) {
    for (std::uint32_t c = 0; c <= a; ++c) {
      const std::uint32_t word = a << 24 | c << 16 | (a - c) << 8 | c / 2;
      std::uint8_t rgba[4];
      pixel::unpremultiply(word, rgba);
      ASSERT_EQ(pixel::premultiplied(rgba[0], rgba[1], rgba[2], rgba[3]), word)
          << "alpha " << a << " channel " << c;
    }
  }
}

TEST(PixelFormat, UnpremultiplyHandlesTheEdges) {
  std::uint8_t rgba[4];
  pixel::unpremultiply(0x00123456u, rgba);  // colour under zero alpha is gone
  EXPECT_EQ((std::array<int, 4>{rgba[0], rgba[1], rgba[2], rgba[3]}),
            (std::array<int, 4>{0, 0, 0, 0}));
  pixel::unpremultiply(0x10FF0000u, rgba);  // invalid: channel above alpha
  EXPECT_EQ((std::array<int, 4>{rgba[0], rgba[1], rgba[2], rgba[3]}),
            (std::array<int, 4>{255, 0, 0, 16}));
  pixel::unpremultiply(0xFF123456u, rgba);
  EXPECT_EQ((std::array<int, 4>{rgba[0], rgba[1], rgba[2], rgba[3]}),
            (std::array<int, 4>{0x12, 0x34, 0x56, 255}));
}

TEST(PixelFormat, OverWhiteShowsPaperThroughTransparency) {
  struct Case {
    std::uint32_t word, shown;
  };
  for (const Case& c : std::array<Case, 5>{{
           {0x00000000u, 0xFFFFFFFFu},  // transparent: paper
           {0xFF102030u, 0xFF102030u},  // opaque: itself
           {0x80000000u, 0xFF7F7F7Fu},  // half black: grey
           {0x80800000u, 0xFFFF7F7Fu},  // half red: pink
           {0x10FF0000u, 0xFFFFEFEFu},  // invalid word: clamped, not wrapped
       }}) {
    EXPECT_EQ(pixel::overWhite(c.word), c.shown) << std::hex << c.word;
  }
}

TEST(ImageFormat, IsToldBySignature) {
  struct Case {
    std::vector<std::uint8_t> bytes;
    ImageFormat format;
  };
  const std::vector<Case> cases = {
      {{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}, ImageFormat::png},
      {{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A}, ImageFormat::unknown},
      {{0x89, 'P', 'N', 'G', '\n', '\n', 0x1A, '\n'}, ImageFormat::unknown},  // mangled newline
      {{0xFF, 0xD8, 0xFF, 0xE0}, ImageFormat::jpeg},
      {{0xFF, 0xD8}, ImageFormat::unknown},
      {{'G', 'I', 'F', '8', '9', 'a'}, ImageFormat::unknown},
      {{}, ImageFormat::unknown},
  };
  for (const Case& c : cases)
    EXPECT_EQ(imageFormatOf(c.bytes), c.format) << c.bytes.size();
}

}  // namespace
}  // namespace rt
