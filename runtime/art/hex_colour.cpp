/*
 * Converts a "#RRGGBB" string to a number, one hex digit at a time.
 */
#include "runtime/art/hex_colour.h"

namespace rt {

std::optional<std::uint32_t> parseHexColour(std::string_view text) {
  if (text.size() != 7 || text[0] != '#') return std::nullopt;
  std::uint32_t colour = 0;
  for (char c : text.substr(1)) {
    std::uint32_t digit = 0;
    if (c >= '0' && c <= '9') {
      digit = static_cast<std::uint32_t>(c - '0');
    } else if (c >= 'a' && c <= 'f') {
      digit = static_cast<std::uint32_t>(c - 'a' + 10);
    } else if (c >= 'A' && c <= 'F') {
      digit = static_cast<std::uint32_t>(c - 'A' + 10);
    } else {
      return std::nullopt;
    }
    // Each digit moves the earlier ones up four bits: "#FF8000" passes through 0xFF and 0xFF8 to
    // 0xFF8000. Six digits cannot overflow 32 bits.
    colour = colour * 16 + digit;
  }
  return colour;
}

}  // namespace rt
