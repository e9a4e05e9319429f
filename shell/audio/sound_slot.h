#pragma once

#include <array>
#include <string_view>

namespace shell {

// Where the game keeps the most recent sound of each kind, under the names the driver reports.
enum class SoundSlot {
  bgChannel,          // the music
  btnsoundChannel,    // short effects
  watersoundChannel,  // long effects that go with a carry or a machine
  timesoundChannel,   // long pouring and shower effects
};

inline constexpr std::array kSoundSlots = {SoundSlot::bgChannel, SoundSlot::btnsoundChannel,
                                           SoundSlot::watersoundChannel,
                                           SoundSlot::timesoundChannel};

constexpr std::string_view slotName(SoundSlot slot) {
  switch (slot) {
    case SoundSlot::bgChannel:
      return "bgChannel";
    case SoundSlot::btnsoundChannel:
      return "btnsoundChannel";
    case SoundSlot::watersoundChannel:
      return "watersoundChannel";
    case SoundSlot::timesoundChannel:
      return "timesoundChannel";
  }
  return "";
}

}  // namespace shell
