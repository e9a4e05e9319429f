/*
 * Keeps each slot's current channel beside a history sorted by channel, which both functions
 * search by halves. Replacing or emptying a slot leaves the history intact.
 */
#include "shell/audio/slot_channels.h"

#include <algorithm>

namespace shell {

namespace {

bool byChannel(const std::pair<SlotChannels::Channel, SoundSlot>& entry,
               SlotChannels::Channel channel) {
  return entry.first < channel;
}

}  // namespace

void SlotChannels::put(SoundSlot slot, Channel channel) {
  current_[index(slot)] = channel;
  // 0 empties the slot but is no channel, so it stays out of the history.
  if (channel == 0) return;
  const auto at = std::lower_bound(history_.begin(), history_.end(), channel, byChannel);
  // A channel put again moves to its new slot, keeping one entry per channel.
  if (at != history_.end() && at->first == channel)
    at->second = slot;
  else
    history_.insert(at, {channel, slot});
}

std::optional<SoundSlot> SlotChannels::slotOf(Channel channel) const {
  const auto at = std::lower_bound(history_.begin(), history_.end(), channel, byChannel);
  if (channel == 0 || at == history_.end() || at->first != channel) return std::nullopt;
  return at->second;
}

}  // namespace shell
