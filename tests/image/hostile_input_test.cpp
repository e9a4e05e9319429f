/*
 * Feeds the image decoder broken, misleading and oversized files and expects no picture and a
 * logged reason. The inputs are made by encoding good pictures and then cutting, flipping or
 * overwriting bytes at known offsets, or by assembling chunks by hand. One test runs through that
 * table, while the other sets small limits on side and pixel count and tries pictures on and just
 * past them as both PNG and JPEG.
 */
#include <gtest/gtest.h>

#include <random>

#include "runtime/debug_log.h"
#include "runtime/image/image_codec.h"
#include "tests/image/jpeg_files.h"
#include "tests/image/png_files.h"
#include "tests/image/test_pictures.h"

namespace rt {
namespace {

using Bytes = std::vector<std::uint8_t>;

const Bytes kPngSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

Bytes join(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& part : parts)
    all.insert(all.end(), part.begin(), part.end());
  return all;
}

Bytes bigEndian(std::uint32_t word) {
  return {std::uint8_t(word >> 24), std::uint8_t(word >> 16), std::uint8_t(word >> 8),
          std::uint8_t(word)};
}

// A PNG whose header claims `width` × `height`, followed by a little image data.
Bytes pngClaiming(std::uint32_t width, std::uint32_t height) {
  // After the two sizes come bit depth 8 and colour type 6 (RGBA), then zeros for compression,
  // filter and interlace, so only the claimed size is unusual.
  const Bytes header = join({bigEndian(width), bigEndian(height), {8, 6, 0, 0, 0}});
  return join({kPngSignature, test::pngChunk("IHDR", header),
               test::pngChunk("IDAT", {0x78, 0x9C, 0x03, 0x00}), test::pngChunk("IEND", {})});
}

// Takes the file by value, so the caller's good copy stays whole for the next case.
Bytes cut(Bytes file, std::size_t keep) {
  file.resize(keep);
  return file;
}

struct Hostile {
  const char* name;
  Bytes bytes;
  const char* reason;  // part of the logged reason, when it matters which check spoke
};

std::vector<Hostile> hostileInputs() {
  const Bytes png = encodePng(test::translucentPicture(40, 30));
  const Bytes jpeg = encodeJpeg(test::smoothPicture(64, 48), 90);

  // A fixed seed gives the same 300 bytes on each run, so a failure can be repeated.
  Bytes noise = kPngSignature;
  std::mt19937 random(7);
  for (int i = 0; i < 300; ++i)
    noise.push_back(std::uint8_t(random()));

  Bytes corruptData = png;
  // A chunk has 4 length and 4 type bytes before its data, so this is index 33 + 8 + 20 = 61. It
  // relies on the encoder writing IDAT straight after IHDR.
  corruptData[test::kAfterPngHeader + 8 + 20] ^= 0x55;  // inside the first IDAT's data

  Bytes badCrc = png;
  const std::size_t idatLength =
      std::size_t(png[test::kAfterPngHeader] << 24 | png[test::kAfterPngHeader + 1] << 16 |
                  png[test::kAfterPngHeader + 2] << 8 | png[test::kAfterPngHeader + 3]);
  // The CRC follows the data, so this flips a bit in its first byte and leaves the compressed data
  // intact.
  badCrc[test::kAfterPngHeader + 8 + idatLength] ^= 0x01;

  Bytes hugeJpeg = jpeg;
  const std::size_t frame = test::firstFrame(jpeg)->offset;
  // Height sits at bytes 5 and 6 of the frame segment and width at 7 and 8; odd offsets get the
  // high byte, giving 0xEA60 = 60000.
  for (std::size_t i : {5, 6, 7, 8})
    hugeJpeg[frame + i] = i % 2 ? 0xEA : 0x60;  // 60000 × 60000

  // The cut of 12 bytes removes exactly the empty IEND chunk, and the cut of 2 the JPEG end
  // marker.
  return {
      {"empty", {}, "no bytes"},
      {"not a picture", {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0}, "neither PNG nor JPEG"},
      {"PNG signature only", kPngSignature, nullptr},
      {"JPEG signature only", {0xFF, 0xD8, 0xFF}, nullptr},
      {"truncated PNG", cut(png, png.size() / 2), nullptr},
      {"PNG without its end chunk", cut(png, png.size() - 12), nullptr},
      {"truncated JPEG", cut(jpeg, jpeg.size() * 6 / 10), nullptr},
      {"JPEG without its end marker", cut(jpeg, jpeg.size() - 2), nullptr},
      {"random bytes after a PNG signature", noise, nullptr},
      {"PNG with corrupt image data", corruptData, "IDAT"},
      {"PNG whose image chunk fails its CRC", badCrc, "CRC"},
      {"PNG header declaring 100000 × 100000", pngClaiming(100000, 100000), "too large"},
      {"PNG header declaring 2^31 - 1 wide", pngClaiming(0x7FFFFFFF, 1), "too large"},
      {"PNG header declaring zero width", pngClaiming(0, 16), nullptr},
      {"JPEG header declaring 60000 × 60000", hugeJpeg, "too large"},
      {"progressive JPEG with a scan repeated 600 times",
       test::withRepeatedLastScan(
           test::writeFlatJpeg(16, 16, test::JpegInk::grey, {99}, true, true), 600),
       "too many scans"},
  };
}

TEST(HostileInput, YieldsNothingAndOneLogLine) {
  for (const Hostile& input : hostileInputs()) {
    SCOPED_TRACE(input.name);
    LogCapture log;
    EXPECT_FALSE(decodeImage(input.bytes));
    ASSERT_EQ(log.lines().size(), 1u);
    const std::string& line = log.lines()[0];
    EXPECT_TRUE(line.starts_with("[runtime] image: cannot decode: ")) << line;
    if (input.reason) {
      EXPECT_NE(line.find(input.reason), std::string::npos) << line;
    }
  }
}

TEST(HostileInput, LimitsAreCheckedForBothFormats) {
  struct Case {
    ImageLimits limits;
    int width, height;
    bool accepted;
  };
  // Both limits are inclusive: 10 × 10 fills 100 pixels and passes, 11 × 10 = 110 fails.
  const std::vector<Case> cases = {
      {{16, 1000}, 16, 16, true}, {{16, 1000}, 17, 1, false},  {{16, 1000}, 1, 17, false},
      {{100, 100}, 10, 10, true}, {{100, 100}, 11, 10, false},
  };
  for (const Case& c : cases) {
    const Image picture = test::smoothPicture(c.width, c.height);
    for (const Bytes& file : {encodePng(picture), encodeJpeg(picture, 80)}) {
      SCOPED_TRACE(testing::Message()
                   << c.width << " × " << c.height << " within " << c.limits.maxSide << " / "
                   << c.limits.maxPixels << (file[0] == 0x89 ? " PNG" : " JPEG"));
      LogCapture log;
      EXPECT_EQ(decodeImage(file, c.limits).has_value(), c.accepted);
      EXPECT_EQ(log.contains("too large"), !c.accepted);
    }
  }
}

}  // namespace
}  // namespace rt
