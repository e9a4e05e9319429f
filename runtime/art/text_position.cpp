/*
 * Finds a line and column by walking the UTF-8 bytes before the offset, so a call takes time in
 * proportion to the offset.
 */
#include "runtime/art/text_position.h"

namespace rt {

TextPosition positionOf(std::string_view text, std::size_t offset) {
  if (offset > text.size()) offset = text.size();
  TextPosition position;
  for (std::size_t i = 0; i < offset; ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte == '\n') {
      ++position.line;
      position.column = 1;
    } else if ((byte & 0xC0) != 0x80) {  // continuation bytes belong to the character before
      ++position.column;
    }
  }
  return position;
}

}  // namespace rt
