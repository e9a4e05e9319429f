#pragma once

#include <string>

#include "runtime/clock.h"
#include "runtime/sound/sound_output.h"

namespace rt {

// One call the game made on a RecordingSound, at the virtual time it was made.
struct SoundEvent {
  enum class Op { Play, Stop, StopAll, Volume, Mixer };

  TimePoint time{0};
  Op op = Op::Play;
  std::string asset;  // play: the asset asked for
  // play: the channel it got (0: nothing plays); stop, volume: the one named
  SoundOutput::Channel channel = 0;
  int repeat = 0;     // play: the repeat count, at least 1
  double volume = 0;  // volume: the channel's, mixer: the global one, within 0..1

  bool operator==(const SoundEvent&) const = default;
};

// The op's name in the driver's records: "play", "stop", "stopAll", "volume" or "mixer".
inline const char* soundOpName(SoundEvent::Op op) {
  switch (op) {
    case SoundEvent::Op::Play:
      return "play";
    case SoundEvent::Op::Stop:
      return "stop";
    case SoundEvent::Op::StopAll:
      return "stopAll";
    case SoundEvent::Op::Volume:
      return "volume";
    case SoundEvent::Op::Mixer:
      return "mixer";
  }
  return "?";
}

}  // namespace rt
