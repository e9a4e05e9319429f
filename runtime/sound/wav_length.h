#pragma once

#include <cstdint>
#include <istream>

#include "runtime/sound/sound_length.h"

namespace rt {

// The length of the RIFF WAVE file of `size` bytes that `in` reads, from its fmt and data chunks.
SoundLength readWavLength(std::istream& in, std::uint64_t size);

}  // namespace rt
