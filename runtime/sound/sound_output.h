#pragma once

#include <cstdint>
#include <string_view>

namespace rt {

// What the game plays its sounds through: named assets on channels it can stop and turn down,
// under one mixer volume. Overlapping sounds never cut each other off.
//
// Every call is made on the game's thread; none calls back into the game. Bad arguments are
// logged and corrected, never thrown.
class SoundOutput {
 public:
  // A play's handle: unique for the whole run, never reused, so a stale one can never reach a
  // newer sound. 0 means nothing plays.
  using Channel = std::uint64_t;

  virtual ~SoundOutput() = default;

  // Plays `asset` `repeatCount` times in a row (1: once; under 1 counts as 1). Returns 0 for an
  // unknown asset, one that cannot be decoded, or when there is no sound device.
  Channel play(std::string_view asset, int repeatCount = 1);
  // Ends the sound; one that is over, stopped or unknown: nothing.
  virtual void stop(Channel channel) = 0;
  // The channel's own volume, 0..1 (default 1), heard under the global volume.
  void setVolume(Channel channel, double volume);
  // Ends every sound.
  virtual void stopAll() = 0;

  // The volume over everything, 0..1 (default 1), for the sounds playing and those to come.
  void setGlobalVolume(double volume);
  virtual double globalVolume() const = 0;

  // Still playing (even at volume 0): not over, stopped, or ended by stopAll.
  virtual bool isSounding(Channel channel) const = 0;
  // A file of the sound folder is the asset of its name; one that cannot be decoded is not.
  virtual bool hasAsset(std::string_view name) const = 0;

 protected:
  SoundOutput() = default;
  SoundOutput(const SoundOutput&) = delete;
  SoundOutput& operator=(const SoundOutput&) = delete;

  // The checked forms of the calls above: repeatCount >= 1, volumes within 0..1.
  virtual Channel start(std::string_view asset, int repeatCount) = 0;
  virtual void changeVolume(Channel channel, double volume) = 0;
  virtual void changeGlobalVolume(double volume) = 0;
};

}  // namespace rt
