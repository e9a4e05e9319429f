/*
 * Checks the PNG side of the codec. Pictures go through encoder and decoder and must come back
 * exactly, and libpng's simplified reader confirms what the encoder stored. A table of small files
 * made with the libpng helper covers colour types and depths beyond the encoder's own, each with
 * its expected premultiplied pixels. The last tests insert text chunks with a broken CRC and look
 * at both the picture and the number of log lines.
 */
#include <gtest/gtest.h>
#include <png.h>

#include <array>

#include "runtime/debug_log.h"
#include "runtime/image/codec_messages.h"
#include "runtime/image/image_codec.h"
#include "tests/image/png_files.h"
#include "tests/image/test_pictures.h"

namespace rt {
namespace {

using test::PngSource;

TEST(Png, RoundTripKeepsEveryPixel) {
  const Image original = test::translucentPicture(61, 37);
  LogCapture log;
  const std::vector<std::uint8_t> file = encodePng(original);
  const std::optional<Image> decoded = decodeImage(file);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->width, original.width);
  EXPECT_EQ(decoded->height, original.height);
  // Exact equality is possible because PNG is lossless and premultiplied colours survive the trip
  // through straight alpha.
  EXPECT_EQ(decoded->pixels, original.pixels);
  EXPECT_TRUE(log.lines().empty());
}

// Another reader of the file (libpng's simplified API) sees 8-bit RGBA with straight alpha.
TEST(Png, WritesStraightAlphaRgba) {
  Image image(3, 1);
  image.at(0, 0) = 0x80008000u;  // half-transparent green
  image.at(1, 0) = 0xFF123456u;
  image.at(2, 0) = 0x00000000u;
  const std::vector<std::uint8_t> file = encodePng(image);
  ASSERT_GT(file.size(), 26u);
  // The signature takes 8 bytes, the chunk's length and type 8 and the two sizes 8, so bit depth
  // is at 24 and colour type at 25.
  EXPECT_EQ(file[24], 8);                         // bit depth
  EXPECT_EQ(file[25], PNG_COLOR_TYPE_RGB_ALPHA);  // colour type

  png_image reader{};
  reader.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_memory(&reader, file.data(), file.size()));
  // Must come after the begin call, which fills in the file's own format, and before the finish
  // call, which converts to the one set here.
  reader.format = PNG_FORMAT_RGBA;
  std::array<std::uint8_t, 12> rgba{};
  ASSERT_TRUE(png_image_finish_read(&reader, nullptr, rgba.data(), 0, nullptr));
  // Green 128 at alpha 128 is stored as 255, the straight value; the opaque pixel is unchanged.
  EXPECT_EQ(rgba,
            (std::array<std::uint8_t, 12>{0, 255, 0, 128, 0x12, 0x34, 0x56, 255, 0, 0, 0, 0}));
}

struct PngKind {
  const char* name;
  PngSource source;
  std::vector<std::uint32_t> expected;
};

std::vector<PngKind> pngKinds() {
  std::vector<PngKind> kinds;
  const std::vector<std::uint8_t> palette = {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255};
  // Three alphas serve four entries: the last entry, white, has none and so stays opaque.
  kinds.push_back({"palette with transparency",
                   {4, 1, PNG_COLOR_TYPE_PALETTE, 8, false, {0, 1, 2, 3}, palette, {255, 128, 0}},
                   {0xFFFF0000u, 0x80008000u, 0x00000000u, 0xFFFFFFFFu}});
  kinds.push_back({"2-bit palette",
                   {4, 1, PNG_COLOR_TYPE_PALETTE, 2, false, {3, 2, 1, 0}, palette},
                   {0xFFFFFFFFu, 0xFF0000FFu, 0xFF00FF00u, 0xFFFF0000u}});
  kinds.push_back({"grey",
                   {3, 1, PNG_COLOR_TYPE_GRAY, 8, false, {0, 128, 255}},
                   {0xFF000000u, 0xFF808080u, 0xFFFFFFFFu}});
  {
    // The ninth pixel falls into a second byte, of which only the top bit is used.
    PngKind oneBit{"1-bit grey across a byte", {9, 1, PNG_COLOR_TYPE_GRAY, 1, false}, {}};
    for (int x = 0; x < 9; ++x) {
      oneBit.source.samples.push_back(1 - x % 2);
      oneBit.expected.push_back(x % 2 ? 0xFF000000u : 0xFFFFFFFFu);
    }
    kinds.push_back(oneBit);
  }
  {
    PngKind keyed{"grey with a transparent level",
                  {2, 1, PNG_COLOR_TYPE_GRAY, 8, false, {7, 8}},
                  {0x00000000u, 0xFF080808u}};
    // Only level 7 becomes transparent; the neighbouring 8 must stay opaque.
    keyed.source.transparentGrey = 7;
    kinds.push_back(keyed);
  }
  // Premultiplying rounds to nearest: 100 × 50 / 255 = 19.6 gives 0x14, and 200 × 128 / 255 =
  // 100.4 gives 0x64.
  kinds.push_back({"grey and alpha",
                   {4, 1, PNG_COLOR_TYPE_GRAY_ALPHA, 8, false, {255, 255, 100, 50, 0, 0, 200, 128}},
                   {0xFFFFFFFFu, 0x32141414u, 0x00000000u, 0x80646464u}});
  // An 8-bit value times 257 repeats its byte, 128 becoming 0x8080, so the reduction to 8 bits has
  // one clear answer.
  kinds.push_back({"16-bit colour",
                   {2, 1, PNG_COLOR_TYPE_RGB, 16, false, {65535, 0, 0, 128 * 257, 64 * 257, 0}},
                   {0xFFFF0000u, 0xFF804000u}});
  kinds.push_back({"16-bit colour and alpha",
                   {1, 1, PNG_COLOR_TYPE_RGB_ALPHA, 16, false, {65535, 65535, 65535, 128 * 257}},
                   {0x80808080u}});
  {
    // Sizes that are not multiples of 8 leave some Adam7 passes short or empty.
    PngKind interlaced{"interlaced colour", {13, 11, PNG_COLOR_TYPE_RGB, 8, true}, {}};
    for (int y = 0; y < 11; ++y) {
      for (int x = 0; x < 13; ++x) {
        // The largest red is 12 × 19 = 228 and the largest green 10 × 23 = 230, so only blue needs
        // the modulo to fit a byte.
        const int r = x * 19, g = y * 23, b = (x * y * 7) % 256;
        interlaced.source.samples.insert(interlaced.source.samples.end(), {r, g, b});
        interlaced.expected.push_back(0xFF000000u | std::uint32_t(r << 16 | g << 8 | b));
      }
    }
    kinds.push_back(interlaced);
  }
  return kinds;
}

TEST(Png, DecodesEveryKind) {
  for (const PngKind& kind : pngKinds()) {
    SCOPED_TRACE(kind.name);
    const std::vector<std::uint8_t> file = test::writePng(kind.source);
    // Stops here if libpng refused the description, so a bad table entry is not mistaken for a
    // decoder failure.
    ASSERT_FALSE(file.empty());
    LogCapture log;
    const std::optional<Image> decoded = decodeImage(file);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->width, kind.source.width);
    EXPECT_EQ(decoded->height, kind.source.height);
    EXPECT_EQ(decoded->pixels, kind.expected);
    EXPECT_TRUE(log.lines().empty());
  }
}

// A damaged ancillary chunk costs nothing but a note: libpng skips it and the icon shows.
class DamagedTextChunks : public ::testing::Test {
 protected:
  std::vector<std::uint8_t> iconWithBadTexts(int count) const {
    std::vector<std::uint8_t> file = encodePng(test::smoothPicture(8, 8));
    for (int i = 0; i < count; ++i) {
      const std::vector<std::uint8_t> text = test::pngChunk("tEXt", {'a', 0, 'b'}, true);
      // Each chunk goes in right after IHDR and pushes the earlier ones along, so the offset holds
      // for any count.
      file.insert(file.begin() + test::kAfterPngHeader, text.begin(), text.end());
    }
    return file;
  }
};

TEST_F(DamagedTextChunks, DecodeAndLogTheirWarning) {
  LogCapture log;
  const std::optional<Image> decoded = decodeImage(iconWithBadTexts(1));
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->pixels, test::smoothPicture(8, 8).pixels);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(log.lines()[0].starts_with("[runtime] image: decode warning: ")) << log.lines()[0];
  EXPECT_TRUE(log.contains("CRC")) << log.lines()[0];
}

TEST_F(DamagedTextChunks, CannotFloodTheLog) {
  LogCapture log;
  ASSERT_TRUE(decodeImage(iconWithBadTexts(30)));
  // The warnings up to the limit get a line each, and one closing line counts the rest of the 30.
  ASSERT_EQ(log.lines().size(), CodecMessages::kShownWarnings + 1);
  EXPECT_TRUE(log.lines().back().ends_with(std::to_string(30 - CodecMessages::kShownWarnings) +
                                           " more not shown"))
      << log.lines().back();
}

}  // namespace
}  // namespace rt
