#pragma once

#include <cstdint>
#include <istream>

#include "runtime/sound/sound_length.h"

namespace rt {

// The length of the Ogg Vorbis or Ogg Opus file of `size` bytes that `in` reads: the first
// page tells the stream and its rate, the last intact page of that stream its end position.
SoundLength readOggLength(std::istream& in, std::uint64_t size);

}  // namespace rt
