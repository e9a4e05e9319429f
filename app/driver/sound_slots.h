#pragma once

#include <functional>
#include <string>
#include <vector>

#include "runtime/sound/sound_output.h"

namespace app {

// How the game names its sound channels: its slots, such as "bgChannel". The sound output knows
// only channel numbers; whoever builds the driver knows which slot holds which.
struct SoundSlots {
  // The slot a channel was played into; empty when unknown (and when not given).
  std::function<std::string(rt::SoundOutput::Channel)> slotOf;
  // The slots whose most recent sound is still sounding (not given: none known).
  std::function<std::vector<std::string>()> playing;
};

}  // namespace app
