#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "runtime/storage/files.h"

namespace rt {

// Length-prefixed text, as the game's small files keep it: a 16-bit unsigned big-endian count
// of bytes, then that many bytes of UTF-8.

// The most bytes such a text can have.
inline constexpr size_t kLongestLengthPrefixedText = 65535;

// The bytes of `text`; none (logged) for a text longer than 65535 bytes or not valid UTF-8,
// never a shortened one.
std::optional<std::string> encodeLengthPrefixed(std::string_view text);
// The text in `bytes`; none when they are shorter than their count says or the text is not
// valid UTF-8. Bytes after the counted text are ignored.
std::optional<std::string> decodeLengthPrefixed(std::string_view bytes);

// The text of such a file; none when it is missing or not such a file (logged).
std::optional<std::string> readLengthPrefixed(Files& files, DeviceFolder folder,
                                              std::string_view path);
// Writes `text` as such a file, crash-safe as Files::write; false (logged) when it cannot.
bool writeLengthPrefixed(Files& files, DeviceFolder folder, std::string_view path,
                         std::string_view text);

}  // namespace rt
