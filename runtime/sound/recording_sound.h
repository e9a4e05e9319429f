#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/clock.h"
#include "runtime/sound/once_log.h"
#include "runtime/sound/sound_event.h"
#include "runtime/sound/sound_output.h"

namespace rt {

// The headless sound output of tests and the automation driver: plays nothing, records every
// call at the clock's virtual time, and tells from that time whether a sound still plays.
//
// The assets' lengths are read from their files' headers once, when it is made: no sound card,
// no decoder, and the same lengths on every run. A file whose length cannot be read is logged
// then and is no asset.
class RecordingSound : public SoundOutput {
 public:
  // `clock` must outlive it; `folder` holds the sound files.
  RecordingSound(const Clock& clock, const std::filesystem::path& folder);

  void stop(Channel channel) override;
  void stopAll() override;
  double globalVolume() const override { return globalVolume_; }
  // Until start + length × repeat count, unless stopped or ended by stopAll.
  bool isSounding(Channel channel) const override;
  bool hasAsset(std::string_view name) const override;

  // The calls recorded since the last take, oldest first; the record is then empty.
  std::vector<SoundEvent> takeEvents();
  // How long one play of `asset` lasts; none for an unknown asset.
  std::optional<Duration> length(std::string_view asset) const;

 private:
  Channel start(std::string_view asset, int repeatCount) override;
  void changeVolume(Channel channel, double volume) override;
  void changeGlobalVolume(double volume) override;

  void record(SoundEvent event);
  // Forgets the sounds that are over; time never runs back, so they can never sound again.
  void forgetFinished();

  const Clock& clock_;
  std::map<std::string, Duration, std::less<>> lengths_;
  std::map<Channel, TimePoint> ends_;  // the sounds not stopped, by when they end
  std::vector<SoundEvent> events_;
  Channel lastChannel_ = 0;
  double globalVolume_ = 1;
  OnceLog unknown_;
};

}  // namespace rt
