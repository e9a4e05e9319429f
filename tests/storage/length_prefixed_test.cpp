/*
 * Checks the text format of a two-byte byte count followed by UTF-8, first in memory and then
 * through Files on a temporary folder. Text that is not UTF-8 is refused by encoder and decoder
 * alike, a text too long is refused rather than cut, and data that ends early decodes to nothing.
 * Some tests compare the raw bytes as well as the decoded text, so an error made alike in both
 * directions would still show.
 */
#include "runtime/storage/length_prefixed.h"

#include <gtest/gtest.h>

#include "runtime/debug_log.h"
#include "runtime/storage/posix_file_io.h"
#include "tests/support/temp_folder.h"

namespace rt {
namespace {

// Builds a string from byte values, which allows zero bytes that a plain literal would end at;
// values from 0 to 255 give one byte each.
std::string bytes(std::initializer_list<int> values) {
  std::string out;
  for (int value : values)
    out += static_cast<char>(value);
  return out;
}

std::string repeated(std::string_view piece, size_t times) {
  std::string out;
  for (size_t i = 0; i < times; ++i)
    out += piece;
  return out;
}

TEST(LengthPrefixedTest, TextComesBackAsItWent) {
  const std::string texts[] = {
      "privacy accepted",
      "crème brûlée, 日本語, Ελληνικά, 🍰",
      "",
      std::string(kLongestLengthPrefixedText, 'x'),
      repeated("é", 32767) + "x",                // 65535 bytes, most of them in pairs
      "\xC2\x80 \xEF\xBF\xBF \xF4\x8F\xBF\xBF",  // U+0080, U+FFFF, U+10FFFF: the edges
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE(text.substr(0, 40));
    std::optional<std::string> encoded = encodeLengthPrefixed(text);
    ASSERT_TRUE(encoded);
    EXPECT_EQ(encoded->size(), 2 + text.size());
    EXPECT_EQ(decodeLengthPrefixed(*encoded), text);
  }
}

TEST(LengthPrefixedTest, TheCountIsBigEndian) {
  // The count is in bytes, not characters: é takes two, so five letters count as 6.
  EXPECT_EQ(encodeLengthPrefixed("héllo"), bytes({0x00, 0x06}) + "héllo");
  // 0x012C is 300, whose two bytes differ, so a swapped order would show as 2C 01.
  const std::string text(0x012C, 'a');
  EXPECT_EQ(encodeLengthPrefixed(text)->substr(0, 2), bytes({0x01, 0x2C}));
  EXPECT_EQ(encodeLengthPrefixed(std::string(65535, 'a'))->substr(0, 2), bytes({0xFF, 0xFF}));
  EXPECT_EQ(decodeLengthPrefixed(bytes({0x00, 0x02}) + "okay"), "ok")
      << "bytes after the counted text are ignored";
}

TEST(LengthPrefixedTest, ATextTooLongIsRefusedNotShortened) {
  LogCapture log;
  // One more than 16 bits can count: 65536 would wrap to 0.
  EXPECT_EQ(encodeLengthPrefixed(std::string(65536, 'x')), std::nullopt);
  EXPECT_TRUE(log.contains("65536 bytes, the most is 65535"));
}

TEST(LengthPrefixedTest, DataShorterThanItsCountGivesNothing) {
  // No count, half a count, 5 bytes promised with 4 there, and 256 promised with 255 there.
  const std::string truncated[] = {"", bytes({0x00}), bytes({0x00, 0x05}) + "abcd",
                                   bytes({0x01, 0x00}) + std::string(255, 'a')};
  for (const std::string& data : truncated) {
    SCOPED_TRACE(data.size());
    EXPECT_EQ(decodeLengthPrefixed(data), std::nullopt);
  }
}

TEST(LengthPrefixedTest, TextThatIsNotUtf8IsRefusedBothWays) {
  const std::string invalid[] = {
      "\xC3",              // a pair cut short
      "\x80",              // a stray continuation byte
      "a\xC3(",            // a lead byte without its continuation
      "\xC0\xAF",          // an overlong '/'
      "\xE0\x80\xAF",      // an overlong '/' in three bytes
      "\xED\xA0\x80",      // a surrogate
      "\xF4\x90\x80\x80",  // past U+10FFFF
      "\xFF",
  };
  for (const std::string& text : invalid) {
    SCOPED_TRACE(testing::PrintToString(text));
    // The count is right, so only the UTF-8 check can refuse the data.
    const std::string data = bytes({0x00, static_cast<int>(text.size())}) + text;
    EXPECT_EQ(decodeLengthPrefixed(data), std::nullopt);
    LogCapture log;
    EXPECT_EQ(encodeLengthPrefixed(text), std::nullopt);
    EXPECT_TRUE(log.contains("not valid UTF-8"));
  }
}

class LengthPrefixedFileTest : public testing::Test {
 protected:
  test::TempFolder temp;
  PosixFileIo io;
  Files files{io, DeviceFolders::underDataDir(temp.path())};
};

TEST_F(LengthPrefixedFileTest, AFileComesBackAsItWent) {
  ASSERT_TRUE(writeLengthPrefixed(files, DeviceFolder::AppStorage, "vexo/privacy.ptx", "oui ✓"));
  // Three letters, a space and the three bytes of ✓ make 7.
  EXPECT_EQ(files.read(DeviceFolder::AppStorage, "vexo/privacy.ptx"),
            bytes({0x00, 0x07}) + "oui ✓");
  EXPECT_EQ(readLengthPrefixed(files, DeviceFolder::AppStorage, "vexo/privacy.ptx"), "oui ✓");
}

TEST_F(LengthPrefixedFileTest, ABrokenFileIsNothingAndSaysWhich) {
  // Written raw, because the encoder would not produce a count of 9 before 3 bytes.
  ASSERT_TRUE(
      files.write(DeviceFolder::AppStorage, "vexo/privacy.ptx", bytes({0x00, 0x09}) + "oui"));
  LogCapture log;
  EXPECT_EQ(readLengthPrefixed(files, DeviceFolder::AppStorage, "vexo/privacy.ptx"), std::nullopt);
  EXPECT_TRUE(log.contains("vexo/privacy.ptx is not length-prefixed text"));
  EXPECT_EQ(readLengthPrefixed(files, DeviceFolder::AppStorage, "missing.ptx"), std::nullopt);
}

TEST_F(LengthPrefixedFileTest, ATextThatCannotBeEncodedLeavesTheOldFile) {
  ASSERT_TRUE(writeLengthPrefixed(files, DeviceFolder::AppStorage, "vexo/privacy.ptx", "oui"));
  LogCapture log;
  // 70000 bytes are past the limit of 65535, and the refusal must come before the old file is
  // touched.
  EXPECT_FALSE(writeLengthPrefixed(files, DeviceFolder::AppStorage, "vexo/privacy.ptx",
                                   std::string(70000, 'x')));
  EXPECT_EQ(readLengthPrefixed(files, DeviceFolder::AppStorage, "vexo/privacy.ptx"), "oui");
}

}  // namespace
}  // namespace rt
