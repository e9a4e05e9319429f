#pragma once

#include <array>
#include <optional>
#include <utility>
#include <vector>

#include "runtime/sound/sound_output.h"
#include "shell/audio/sound_slot.h"

namespace shell {

// Which channel each slot refers to now, and which slot every channel of the run went into.
// A slot is a reference, not an owner: replacing its channel leaves the old one playing.
class SlotChannels {
 public:
  using Channel = rt::SoundOutput::Channel;

  // The channel the slot refers to; 0 while empty.
  Channel current(SoundSlot slot) const { return current_[index(slot)]; }
  // Makes the slot refer to `channel` (0: nothing plays) and remembers where it went.
  void put(SoundSlot slot, Channel channel);
  // Empties every slot; where past channels went is still known.
  void clear() { current_ = {}; }

  // The slot `channel` was put into; none for 0 and for a channel never put.
  std::optional<SoundSlot> slotOf(Channel channel) const;

 private:
  static std::size_t index(SoundSlot slot) { return static_cast<std::size_t>(slot); }

  std::array<Channel, kSoundSlots.size()> current_{};
  // By channel. Channels come in rising order, so this only grows at its end.
  std::vector<std::pair<Channel, SoundSlot>> history_;
};

}  // namespace shell
