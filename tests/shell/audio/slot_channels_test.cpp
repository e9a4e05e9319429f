/*
 * Checks that a channel number still leads back to its sound slot after clear() has reset the
 * channel that each slot currently holds.
 */
#include "shell/audio/slot_channels.h"

#include <gtest/gtest.h>

namespace shell {
namespace {

TEST(SlotChannelsTest, NamesEveryChannelsSlotWhateverTheOrderItCameIn) {
  SlotChannels slots;
  slots.put(SoundSlot::watersoundChannel, 5);
  slots.put(SoundSlot::btnsoundChannel, 3);  // an output may hand out channels in any order
  slots.put(SoundSlot::bgChannel, 9);
  slots.put(SoundSlot::timesoundChannel, 0);  // nothing played
  slots.clear();

  EXPECT_EQ(slots.slotOf(5), SoundSlot::watersoundChannel);
  EXPECT_EQ(slots.slotOf(3), SoundSlot::btnsoundChannel);
  EXPECT_EQ(slots.slotOf(9), SoundSlot::bgChannel);
  // Channel 0 was put for timesoundChannel but names no slot, while 4 was never put.
  EXPECT_EQ(slots.slotOf(0), std::nullopt);
  EXPECT_EQ(slots.slotOf(4), std::nullopt);
  for (const SoundSlot slot : kSoundSlots)
    EXPECT_EQ(slots.current(slot), 0u) << "cleared: " << slotName(slot);
}

}  // namespace
}  // namespace shell
