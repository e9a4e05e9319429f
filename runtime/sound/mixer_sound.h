#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

#include "runtime/sound/sound_output.h"

namespace rt {

// The game's real sound, on SDL2_mixer: opens the default audio device (44100 Hz stereo, or
// what the device prefers) and decodes every asset of the folder once, when it is made, so a
// tap never waits on a decoder. A file that cannot be decoded is logged then and is no asset.
//
// Each play gets a mixer channel of its own; when all are busy it adds more (up to 256) rather
// than cutting a sound off. With no audio device it logs one line and plays silently: play
// returns 0, the game goes on. Only one may be open at a time, as SDL has one mixer.
class MixerSound : public SoundOutput {
 public:
  // `folder` holds the sound files.
  explicit MixerSound(const std::filesystem::path& folder);
  ~MixerSound() override;

  void stop(Channel channel) override;
  void stopAll() override;
  double globalVolume() const override;
  bool isSounding(Channel channel) const override;
  // With no device nothing is decoded: every sound file of the folder counts.
  bool hasAsset(std::string_view name) const override;

  // Whether an audio device is open; when not, nothing plays.
  bool isOpen() const;
  // The SDL_mixer channel the sound plays on, -1 when it is over: for tests and diagnostics.
  int mixerChannel(Channel channel) const;

 private:
  Channel start(std::string_view asset, int repeatCount) override;
  void changeVolume(Channel channel, double volume) override;
  void changeGlobalVolume(double volume) override;

  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace rt
