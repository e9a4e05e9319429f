/*
 * Maps each effect to an asset, a slot and a repeat count through a constant table indexed by the
 * enum's value. A compile-time check ties the order of the table to that of the enum, so lookups
 * need no search. The slot matters beyond bookkeeping: turning the effects off stops
 * watersoundChannel and timesoundChannel, while sounds on btnsoundChannel play out.
 */
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "shell/audio/sound_slot.h"

namespace shell {

// The game's sound effects, named as the scenes ask for them: audio.play(Sfx::winnersound).
enum class Sfx {
  rollsound,
  // Plays the same asset as rollsound, into the same slot.
  rollsound1,
  clicksound,
  correctsound,
  iconsound,
  bubblesound,
  wrongsound,
  mixsound,
  winnersound,
  panel2sound,
  pointsound,
  cutsound,
  effectsound,
  doorsound,
  dressupsound,
  // From here to beepsound the effects share watersoundChannel, so starting one makes the slot
  // forget the one before it, which plays on and can no longer be stopped through the slot.
  scissorsound,
  spraysound,
  mixersound,
  timer1sound,
  beepsound,
  teapoursound,
  // The last effect, which sfxTableInOrder names; one added after it needs a row of its own and
  // its name in that check.
  showersound,
};

// What one effect plays, into which slot, how many times in a row.
struct SfxSound {
  // Repeats the row's position as an enum value, so that the order can be checked.
  Sfx operation;
  std::string_view asset;
  SoundSlot slot;
  int repeatCount;
};

// In the order of Sfx. Machines and pours repeat long enough to outlast their scene; their
// scenes stop them.
inline constexpr std::array kSfxSounds = {
    SfxSound{Sfx::rollsound, "btn", SoundSlot::btnsoundChannel, 1},
    SfxSound{Sfx::rollsound1, "btn", SoundSlot::btnsoundChannel, 1},
    SfxSound{Sfx::clicksound, "btns", SoundSlot::btnsoundChannel, 1},
    SfxSound{Sfx::correctsound, "correct", SoundSlot::btnsoundChannel, 1},
    SfxSound{Sfx::iconsound, "introsud", SoundSlot::btnsoundChannel, 1},
    SfxSound{Sfx::bubblesound, "bubble", SoundSlot::btnsoundChannel, 1},
    SfxSound{Sfx::wrongsound, "wrong", SoundSlot::btnsoundChannel, 1},
    SfxSound{Sfx::mixsound, "mix", SoundSlot::btnsoundChannel, 1},
    SfxSound{Sfx::winnersound, "winner", SoundSlot::btnsoundChannel, 1},
    SfxSound{Sfx::panel2sound, "panel2", SoundSlot::btnsoundChannel, 1},
    SfxSound{Sfx::pointsound, "point", SoundSlot::btnsoundChannel, 1},
    SfxSound{Sfx::cutsound, "cut", SoundSlot::btnsoundChannel, 1},
    SfxSound{Sfx::effectsound, "effect2", SoundSlot::btnsoundChannel, 1},
    SfxSound{Sfx::doorsound, "door", SoundSlot::btnsoundChannel, 1},
    SfxSound{Sfx::dressupsound, "dreeupsud1", SoundSlot::btnsoundChannel, 1},
    SfxSound{Sfx::scissorsound, "scissor", SoundSlot::watersoundChannel, 1},
    SfxSound{Sfx::spraysound, "spray1", SoundSlot::watersoundChannel, 1},
    SfxSound{Sfx::mixersound, "mixer", SoundSlot::watersoundChannel, 100},
    SfxSound{Sfx::timer1sound, "timer1", SoundSlot::watersoundChannel, 1000},
    SfxSound{Sfx::beepsound, "beep", SoundSlot::watersoundChannel, 1000},
    SfxSound{Sfx::teapoursound, "teapour", SoundSlot::timesoundChannel, 50},
    SfxSound{Sfx::showersound, "shower", SoundSlot::timesoundChannel, 100},
};

// A row out of place fails at its index: with clicksound (2) moved to row 1, the comparison is 2
// against 1 and the build stops.
constexpr bool sfxTableInOrder() {
  for (std::size_t i = 0; i < kSfxSounds.size(); ++i)
    if (static_cast<std::size_t>(kSfxSounds[i].operation) != i) return false;
  // Catches a table cut short: without its last row the others still match their indexes, but the
  // final one is teapoursound.
  return kSfxSounds.back().operation == Sfx::showersound;
}
static_assert(sfxTableInOrder(), "kSfxSounds lists every Sfx once, in the enum's order");

// The enum's value is the row number: teapoursound is 20 and reads row 20. There is no bounds
// check, so pass only named effects.
constexpr const SfxSound& sfxSound(Sfx sfx) {
  return kSfxSounds[static_cast<std::size_t>(sfx)];
}

}  // namespace shell
