#pragma once

#include <cstddef>
#include <string_view>

namespace rt {

// Where a character is in a text, as an editor shows it: both from 1, columns in characters.
struct TextPosition {
  std::size_t line = 1;
  std::size_t column = 1;
  bool operator==(const TextPosition&) const = default;
};

// The position of the character at byte `offset` (from 0) of UTF-8 `text`; an offset past the
// end is the position just after the last character.
TextPosition positionOf(std::string_view text, std::size_t offset);

}  // namespace rt
