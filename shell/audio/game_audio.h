#pragma once

#include <memory>
#include <string>
#include <vector>

#include "runtime/clip.h"
#include "runtime/event_dispatcher.h"
#include "runtime/sound/sound_output.h"
#include "shell/audio/mute_buttons.h"
#include "shell/audio/scene_music.h"
#include "shell/audio/sfx.h"
#include "shell/audio/slot_channels.h"
#include "shell/audio/sound_slot.h"

namespace shell {

// The game's audio: the music of each scene, the effects, the two mute buttons and the global
// mute, all through one sound output.
//
// Sounds go into four slots (SoundSlot), each referring to the most recent sound of its kind.
// Starting a sound on a slot never stops the one it referred to before; stopping a slot stops
// only its most recent sound. Until the first title entry there are no sounds at all: every
// operation does nothing.
//
// Everything runs on the game's thread; nothing throws. Listeners it hands out or registers do
// nothing once it is gone.
class GameAudio {
 public:
  using Channel = rt::SoundOutput::Channel;

  // The music's channel volume, set each time music starts; effects play at full volume.
  static constexpr double kMusicVolume = 0.4;
  // How many times music repeats: for as long as anyone plays.
  static constexpr int kMusicRepeats = 1000;

  // `output` must outlive it. The root is held weakly (the display owns it); the current
  // scene is its current label.
  GameAudio(rt::SoundOutput& output, const std::shared_ptr<rt::Clip>& root);
  ~GameAudio();
  GameAudio(const GameAudio&) = delete;
  GameAudio& operator=(const GameAudio&) = delete;

  // The title entry: stops every sound, empties the slots, registers the mute toggles (never
  // twice) and starts bg1 through bg1soundChannel. The mute buttons keep their frames.
  void enterTitle();
  // A scene's entry after the title: its track (sceneTrack) through bg1soundChannel or
  // bg2soundChannel; "dummyPage" starts none and keeps what plays.
  void enterScene();

  // Stop bgChannel, then, only while the music button is on, start bg1 (or bg2) from its
  // beginning on bgChannel at kMusicVolume.
  void bg1soundChannel() { restartMusic(Track::bg1); }
  void bg2soundChannel() { restartMusic(Track::bg2); }

  // Plays the effect into its slot (kSfxSounds) while the effects button is on.
  void play(Sfx sfx);
  // play(sfx) as an event handler, such as a button's roll-over; it ignores the event.
  rt::Listener listener(Sfx sfx);
  // Stops the slot's most recent sound; nothing when it holds none that plays.
  void stop(SoundSlot slot);

  // Registers music and musicFun1 on the root for presses anywhere on it, as the named
  // listeners "music" and "musicFun1": again, they are not doubled.
  void registerMuteToggles();
  // A press on snd1_mc turns the music off (stopping bgChannel) or back on (the current
  // scene's resumedTrack from its beginning); presses elsewhere change nothing.
  void music(const rt::Event& press);
  // A press on snd1_mc1 turns the effects off (stopping the long effects; short ones finish)
  // or back on (restarting nothing); presses elsewhere change nothing.
  void musicFun1(const rt::Event& press);

  // The global mute, while the root is past its boot frame: off sets the mixer to 0; on sets it
  // to 1 only while the music button is on, and leaves it as it is otherwise.
  void activateSound(bool on);

  // For the driver: the slot `channel` was played into ("bgChannel", ...); empty when unknown.
  std::string slotOf(Channel channel) const;
  // For the driver: the slots whose most recent sound still sounds, in SoundSlot order.
  std::vector<std::string> playingSlots() const;

 private:
  using Button = MuteButtons::Button;

  void restartMusic(Track track);
  void startMusic(Track track);
  void start(SoundSlot slot, std::string_view asset, int repeatCount);
  // Wraps a handler so that it does nothing once this audio is gone.
  rt::Listener guarded(void (GameAudio::*handler)(const rt::Event&));

  rt::SoundOutput& output_;
  MuteButtons buttons_;
  SlotChannels slots_;
  bool entered_ = false;  // the title has been entered: the sound objects exist
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);  // what its listeners check
};

}  // namespace shell
