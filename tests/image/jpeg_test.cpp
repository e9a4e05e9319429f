/*
 * Checks the JPEG side of the image codec: how close a round trip comes, what happens to alpha,
 * which kind of file is written and which colour models are read. Since JPEG is lossy, pixels are
 * compared by mean error or within a tolerance of 3, not exactly. Files the encoder does not write
 * come from the libjpeg helper, and a log capture around the calls tells silent success from a
 * warning or a refusal. The last test covers the refusals of the PNG encoder as well.
 */
#include <gtest/gtest.h>

#include <array>

#include "runtime/debug_log.h"
#include "runtime/image/image_codec.h"
#include "runtime/image/pixel_format.h"
#include "tests/image/jpeg_files.h"
#include "tests/image/test_pictures.h"

namespace rt {
namespace {

// Shift 24 gives alpha, 16 red, 8 green and 0 blue.
int channel(std::uint32_t word, int shift) {
  return int((word >> shift) & 0xFF);
}

TEST(Jpeg, RoundTripOfASmoothPictureIsClose) {
  const Image original = test::smoothPicture(96, 64);
  LogCapture log;
  const std::optional<Image> decoded = decodeImage(encodeJpeg(original, 90));
  ASSERT_TRUE(decoded);
  ASSERT_EQ(decoded->width, 96);
  ASSERT_EQ(decoded->height, 64);
  EXPECT_LT(test::meanChannelError(*decoded, original), 1.5);
  // The file holds no alpha, so the decoder has to fill in full opacity.
  for (std::uint32_t word : decoded->pixels)
    ASSERT_EQ(word >> 24, 255u);
  EXPECT_TRUE(log.lines().empty());
}

// JPEG keeps no alpha: the saved dish shows its transparent parts as paper.
TEST(Jpeg, TransparencyComesOutOverWhite) {
  Image image(48, 16);
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 48; ++x) {
      // Pixels are premultiplied: the middle band is black at alpha 128, over which white adds 255
      // - 128 = 127 to each channel.
      image.at(x, y) = x < 16 ? 0x00000000u : x < 32 ? 0x80000000u : 0xFFFF0000u;
    }
  }
  const std::optional<Image> decoded = decodeImage(encodeJpeg(image, 100));
  ASSERT_TRUE(decoded);
  struct Band {
    int x;
    std::array<int, 3> rgb;
  };
  // The middle of each band, away from the edges JPEG blurs.
  for (const Band& band : std::array<Band, 3>{{{8, {255, 255, 255}},   // transparent: white
                                               {24, {127, 127, 127}},  // half black: grey
                                               {40, {255, 0, 0}}}}) {
    const std::uint32_t word = decoded->at(band.x, 8);
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(channel(word, 16 - 8 * i), band.rgb[std::size_t(i)], 3)
          << "band at " << band.x << " channel " << i;
    }
  }
}

// The dish the child saves: 1280 × 720 at quality 100, baseline and 4:4:4.
TEST(Jpeg, DishIsBaselineWithFullColourResolution) {
  const Image dish = test::smoothPicture(1280, 720);
  const std::vector<std::uint8_t> file = encodeJpeg(dish, 100);
  const std::optional<test::JpegFrame> frame = test::firstFrame(file);
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->marker, 0xC0) << "SOF" << int(frame->marker - 0xC0);
  EXPECT_EQ(frame->width, 1280);
  EXPECT_EQ(frame->height, 720);
  // 0x11 is one horizontal and one vertical sample, the same for all three components, so the
  // colour channels are not reduced.
  EXPECT_EQ(frame->sampling, (std::vector<std::uint8_t>{0x11, 0x11, 0x11}));

  const std::optional<Image> decoded = decodeImage(file);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->width, 1280);
  EXPECT_EQ(decoded->height, 720);
  EXPECT_LT(test::meanChannelError(*decoded, dish), 1.0);
}

TEST(Jpeg, QualityIsClampedToItsRange) {
  const Image image = test::smoothPicture(40, 24);
  struct Case {
    int asked, used;
  };
  // Comparing whole files shows that an out-of-range quality acts just like the nearest end of 1
  // to 100, and does so without a log line.
  for (const Case& c : std::array<Case, 4>{{{0, 1}, {-20, 1}, {101, 100}, {5000, 100}}}) {
    LogCapture log;
    EXPECT_EQ(encodeJpeg(image, c.asked), encodeJpeg(image, c.used)) << c.asked;
    EXPECT_TRUE(log.lines().empty());
  }
  // Without this, an encoder that ignored the quality would pass the comparisons above.
  EXPECT_LT(encodeJpeg(image, 1).size(), encodeJpeg(image, 100).size());
}

struct InkCase {
  const char* name;
  test::JpegInk ink;
  std::vector<std::uint8_t> samples;
  bool adobe;
  std::array<int, 3> rgb;
};

TEST(Jpeg, DecodesGreyAndCmyk) {
  // In the Adobe red case cyan and black are 255, no ink, while magenta and yellow are 0, full
  // ink. The plain file reads the other way round, so 255 in cyan and magenta makes blue.
  const std::vector<InkCase> cases = {
      {"grey", test::JpegInk::grey, {90}, true, {90, 90, 90}},
      // Adobe's CMYK stores each ink inverted: 255 is no ink.
      {"Adobe CMYK red", test::JpegInk::cmyk, {255, 0, 0, 255}, true, {255, 0, 0}},
      {"Adobe CMYK with black ink",
       test::JpegInk::cmyk,
       {255, 255, 255, 128},
       true,
       {128, 128, 128}},
      {"plain CMYK blue", test::JpegInk::cmyk, {255, 255, 0, 0}, false, {0, 0, 255}},
  };
  for (const InkCase& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    const std::optional<Image> decoded =
        decodeImage(test::writeFlatJpeg(16, 8, c.ink, c.samples, c.adobe));
    ASSERT_TRUE(decoded);
    ASSERT_EQ(decoded->width, 16);
    ASSERT_EQ(decoded->height, 8);
    // The picture is flat, so one pixel stands for all of them.
    const std::uint32_t word = decoded->at(5, 3);
    EXPECT_EQ(word >> 24, 255u);
    for (int i = 0; i < 3; ++i)
      EXPECT_NEAR(channel(word, 16 - 8 * i), c.rgb[std::size_t(i)], 3);
    EXPECT_TRUE(log.lines().empty());
  }
}

// Stray bytes between segments are common in files from cameras; libjpeg skips them.
TEST(Jpeg, StrayBytesAreAWarningNotAFailure) {
  std::vector<std::uint8_t> file = encodeJpeg(test::smoothPicture(16, 16), 90);
  // The bytes must go exactly between two segments, where the reader looks for a marker; inside a
  // segment they would be taken as its content.
  const std::size_t at = test::secondSegmentOffset(file);
  file.insert(file.begin() + std::ptrdiff_t(at), {0x00, 0x00});
  LogCapture log;
  ASSERT_TRUE(decodeImage(file));
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(log.lines()[0].starts_with("[runtime] image: decode warning: ")) << log.lines()[0];
}

TEST(Encoding, RefusesImagesWithoutPixels) {
  Image mismatched(4, 4);
  // The size still says 4 × 4 = 16 pixels but only 3 remain, so an encoder trusting the size would
  // read past the end.
  mismatched.pixels.resize(3);
  struct Case {
    const char* name;
    Image image;
    const char* reason;
  };
  const std::vector<Case> cases = {
      {"empty", Image(), "empty image"},
      {"zero height", Image(5, 0), "empty image"},
      {"too few pixels", mismatched, "pixel count does not match the size"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    EXPECT_TRUE(encodePng(c.image).empty());
    EXPECT_TRUE(encodeJpeg(c.image, 100).empty());
    // The whole log is compared, so each encoder must give its reason once, in the order of the
    // calls.
    EXPECT_EQ(log.lines(), (std::vector<std::string>{
                               std::string("[runtime] image: cannot encode PNG: ") + c.reason,
                               std::string("[runtime] image: cannot encode JPEG: ") + c.reason}));
  }
}

}  // namespace
}  // namespace rt
