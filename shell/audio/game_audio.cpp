/*
 * Routes music and effects through one output, with the frames of the mute buttons deciding what
 * may start. A scene's label picks a track, which replaces the sound on bgChannel; an effect takes
 * its slot and repeat count from a table. Both end in the private start, which records the new
 * channel in its slot so that it can be stopped later. Nothing plays before enterTitle, which also
 * registers the toggles on the root.
 */
#include "shell/audio/game_audio.h"

#include "runtime/event.h"

namespace shell {

namespace {

constexpr std::string_view kMusicToggle = "music";
constexpr std::string_view kEffectsToggle = "musicFun1";

}  // namespace

GameAudio::GameAudio(rt::SoundOutput& output, const std::shared_ptr<rt::Clip>& root)
    : output_(output), buttons_(root) {}

GameAudio::~GameAudio() {
  // Another audio built on the same root can register its own toggles then.
  if (const std::shared_ptr<rt::Clip> root = buttons_.root()) {
    root->removeEventListener(rt::events::press, kMusicToggle);
    root->removeEventListener(rt::events::press, kEffectsToggle);
  }
}

void GameAudio::enterTitle() {
  // Stops sounds that no slot refers to any longer as well, which stopping slot by slot would
  // miss.
  output_.stopAll();
  slots_.clear();
  // Must be set before bg1soundChannel, as restartMusic returns while it is false.
  entered_ = true;
  registerMuteToggles();
  bg1soundChannel();
}

void GameAudio::enterScene() {
  const std::shared_ptr<rt::Clip> root = buttons_.root();
  if (!root) return;
  if (const std::optional<Track> track = sceneTrack(root->currentLabel())) restartMusic(*track);
}

void GameAudio::restartMusic(Track track) {
  if (!entered_) return;
  // Comes before the button is read, so old music ends even when no new track may start.
  stop(SoundSlot::bgChannel);
  if (buttons_.isOn(Button::Music)) startMusic(track);
}

void GameAudio::startMusic(Track track) {
  start(SoundSlot::bgChannel, trackName(track), kMusicRepeats);
  // A channel of 0 means that nothing plays, so there is no volume to set.
  if (const Channel channel = slots_.current(SoundSlot::bgChannel))
    output_.setVolume(channel, kMusicVolume);
}

void GameAudio::play(Sfx sfx) {
  if (!entered_ || !buttons_.isOn(Button::Effects)) return;
  const SfxSound& sound = sfxSound(sfx);
  start(sound.slot, sound.asset, sound.repeatCount);
}

void GameAudio::start(SoundSlot slot, std::string_view asset, int repeatCount) {
  slots_.put(slot, output_.play(asset, repeatCount));
}

rt::Listener GameAudio::listener(Sfx sfx) {
  // The weak copy expires with the audio's alive_, so the check comes before any use of the
  // captured pointer.
  return [this, alive = std::weak_ptr<int>(alive_), sfx](rt::Event&) {
    if (!alive.expired()) play(sfx);
  };
}

void GameAudio::stop(SoundSlot slot) {
  if (!entered_) return;
  const Channel channel = slots_.current(slot);
  if (channel != 0 && output_.isSounding(channel)) output_.stop(channel);
}

rt::Listener GameAudio::guarded(void (GameAudio::*handler)(const rt::Event&)) {
  return [this, alive = std::weak_ptr<int>(alive_), handler](rt::Event& event) {
    if (!alive.expired()) (this->*handler)(event);
  };
}

void GameAudio::registerMuteToggles() {
  const std::shared_ptr<rt::Clip> root = buttons_.root();
  if (!root) return;
  root->addEventListener(rt::events::press, kMusicToggle, guarded(&GameAudio::music));
  root->addEventListener(rt::events::press, kEffectsToggle, guarded(&GameAudio::musicFun1));
}

void GameAudio::music(const rt::Event& press) {
  if (!entered_ || !buttons_.isPressed(Button::Music, press)) return;
  // The frame is the state: 1 turns off, 2 turns on, and any other value changes nothing. The else
  // keeps one press from doing both.
  if (buttons_.frame(Button::Music) == 1) {
    stop(SoundSlot::bgChannel);
    buttons_.show(Button::Music, false);
  } else if (buttons_.frame(Button::Music) == 2) {
    const std::shared_ptr<rt::Clip> root = buttons_.root();
    // Unlike a scene entry, this always yields a track: "dummyPage", or the empty label of a lost
    // root, gives bg2.
    const Track track = resumedTrack(root ? root->currentLabel() : std::string_view());
    // Starts directly, because the button still shows frame 2 here and restartMusic would take the
    // music for muted.
    start(SoundSlot::bgChannel, trackName(track), kMusicRepeats);
    buttons_.show(Button::Music, true);
    if (const Channel channel = slots_.current(SoundSlot::bgChannel))
      output_.setVolume(channel, kMusicVolume);
  }
}

void GameAudio::musicFun1(const rt::Event& press) {
  if (!entered_ || !buttons_.isPressed(Button::Effects, press)) return;
  if (buttons_.frame(Button::Effects) == 1) {
    buttons_.show(Button::Effects, false);
    stop(SoundSlot::watersoundChannel);
    stop(SoundSlot::timesoundChannel);
  } else if (buttons_.frame(Button::Effects) == 2) {
    buttons_.show(Button::Effects, true);
  }
}

void GameAudio::activateSound(bool on) {
  const std::shared_ptr<rt::Clip> root = buttons_.root();
  // Boot holds the root on frame 1, so until it moves on the mixer is left alone.
  if (!root || root->currentFrame() == 1) return;
  if (!on)
    output_.setGlobalVolume(0);
  else if (buttons_.isOn(Button::Music))
    output_.setGlobalVolume(1);
}

std::string GameAudio::slotOf(Channel channel) const {
  const std::optional<SoundSlot> slot = slots_.slotOf(channel);
  return slot ? std::string(slotName(*slot)) : std::string();
}

std::vector<std::string> GameAudio::playingSlots() const {
  std::vector<std::string> playing;
  if (!entered_) return playing;
  for (const SoundSlot slot : kSoundSlots) {
    const Channel channel = slots_.current(slot);
    if (channel != 0 && output_.isSounding(channel)) playing.emplace_back(slotName(slot));
  }
  return playing;
}

}  // namespace shell
