/*
 * Turns text into a two-byte count followed by its bytes, and back. decode holds the checks for
 * both ways of reading: decodeLengthPrefixed drops its reason, readLengthPrefixed logs it with the
 * path. Writing goes through encodeLengthPrefixed first, so a text it refuses never touches the
 * file.
 */
#include "runtime/storage/length_prefixed.h"

#include <cstdint>

#include "runtime/debug_log.h"
#include "runtime/utf8.h"

namespace rt {
namespace {

constexpr size_t kHeaderSize = 2;

// The text in `bytes`, or why there is none (in `reason`).
std::optional<std::string> decode(std::string_view bytes, std::string& reason) {
  if (bytes.size() < kHeaderSize) {
    reason = "it has no length";
    return std::nullopt;
  }
  // The bytes 0x01 0x2C give 1 * 256 + 44 = 300. The casts to uint8_t matter where char is signed:
  // 0x80 would otherwise turn negative and spoil the count.
  const size_t length = static_cast<size_t>(static_cast<std::uint8_t>(bytes[0])) << 8 |
                        static_cast<std::uint8_t>(bytes[1]);
  // The subtraction cannot wrap, since the size is at least kHeaderSize here.
  if (bytes.size() - kHeaderSize < length) {
    reason = "it holds " + std::to_string(bytes.size() - kHeaderSize) + " bytes of text, not " +
             std::to_string(length);
    return std::nullopt;
  }
  std::string_view text = bytes.substr(kHeaderSize, length);
  if (!isValidUtf8(text)) {
    reason = "its text is not valid UTF-8";
    return std::nullopt;
  }
  return std::string(text);
}

}  // namespace

std::optional<std::string> encodeLengthPrefixed(std::string_view text) {
  // A longer count does not fit two bytes: 65536 would be stored as 0, 0 and read back as an empty
  // text.
  if (text.size() > kLongestLengthPrefixedText) {
    debugLog("[runtime] storage: length-prefixed text refused: " + std::to_string(text.size()) +
             " bytes, the most is 65535");
    return std::nullopt;
  }
  if (!isValidUtf8(text)) {
    debugLog("[runtime] storage: length-prefixed text refused: it is not valid UTF-8");
    return std::nullopt;
  }
  std::string bytes;
  bytes.reserve(kHeaderSize + text.size());
  bytes += static_cast<char>(text.size() >> 8);
  bytes += static_cast<char>(text.size() & 0xFF);
  bytes += text;
  return bytes;
}

std::optional<std::string> decodeLengthPrefixed(std::string_view bytes) {
  std::string reason;
  return decode(bytes, reason);
}

std::optional<std::string> readLengthPrefixed(Files& files, DeviceFolder folder,
                                              std::string_view path) {
  std::optional<std::string> bytes = files.read(folder, path);
  // Files::read has already logged a refusal or a disk error; a missing file stays quiet.
  if (!bytes) return std::nullopt;
  std::string reason;
  std::optional<std::string> text = decode(*bytes, reason);
  if (!text) {
    debugLog("[runtime] storage: " + std::string(path) + " is not length-prefixed text: " + reason);
  }
  return text;
}

bool writeLengthPrefixed(Files& files, DeviceFolder folder, std::string_view path,
                         std::string_view text) {
  std::optional<std::string> bytes = encodeLengthPrefixed(text);
  return bytes && files.write(folder, path, *bytes);
}

}  // namespace rt
