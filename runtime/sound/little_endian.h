#pragma once

#include <cstddef>
#include <cstdint>

namespace rt {

// Unsigned little-endian numbers of sound file headers, read from bytes the caller has checked
// are there.
template <class Number>
Number littleEndian(const unsigned char* bytes) {
  Number value = 0;
  for (std::size_t i = sizeof(Number); i-- > 0;)
    value = static_cast<Number>((value << 8) | bytes[i]);
  return value;
}

}  // namespace rt
