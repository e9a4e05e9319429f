#pragma once

#include <array>
#include <chrono>

#include "runtime/clock.h"

namespace rt::test {

using namespace std::chrono_literals;

// A sound of assets/sounds/ (made by tools/sounds/make_sounds.py) and how long one play of it
// may last: the loops the game repeats and the music last exactly their whole beats, the rest
// stay short.
struct CommittedSound {
  const char* name;
  Duration shortest;
  Duration longest;
};

inline constexpr std::array<CommittedSound, 23> kCommittedSounds = {{
    {"beep", 1s, 1s},
    {"bg1", 12s, 12s},          // 8 bars of 3/4 at 120 beats a minute
    {"bg2", 19200ms, 19200ms},  // 8 bars of 4/4 at 100 beats a minute
    {"btn", 20ms, 100ms},
    {"btns", 120ms, 120ms},
    {"bubble", 100ms, 600ms},
    {"correct", 300ms, 1s},
    {"cut", 200ms, 1s},
    {"door", 100ms, 600ms},
    {"dreeupsud1", 200ms, 700ms},
    {"effect2", 300ms, 1100ms},
    {"introsud", 300ms, 1100ms},
    {"mix", 300ms, 1s},
    {"mixer", 1s, 1s},
    {"panel2", 200ms, 700ms},
    {"point", 200ms, 1s},
    {"scissor", 200ms, 600ms},
    {"shower", 1s, 1s},
    {"spray1", 200ms, 800ms},
    {"teapour", 1s, 1s},
    {"timer1", 1s, 1s},
    {"winner", 800ms, 1200ms},
    {"wrong", 300ms, 1s},
}};

}  // namespace rt::test
