/*
 * Simulates sound output from file lengths and the clock alone. A start looks the asset up in
 * lengths_, stores its computed end time in ends_ under a fresh channel and adds the call to
 * events_; isSounding later compares that end time with the clock. Stopping erases from ends_, so
 * a channel with no entry counts as silent. Volume calls leave ends_ alone.
 */
#include "runtime/sound/recording_sound.h"

#include <limits>
#include <utility>

#include "runtime/debug_log.h"
#include "runtime/sound/sound_files.h"
#include "runtime/sound/sound_length.h"

namespace rt {

namespace {

// start + length × repeats, held at the end of time rather than overflowing.
TimePoint endOf(TimePoint start, Duration length, int repeatCount) {
  constexpr Duration::rep kLast = std::numeric_limits<Duration::rep>::max();
  // Dividing the time left by the length tests the product without forming it. With 100 ticks left
  // and a length of 30, 100 / 30 is 3: three repeats fit, a fourth is held at the last time point.
  // The length check also keeps a zero out of the division.
  if (length.count() > 0 && repeatCount > (kLast - start.count()) / length.count())
    return TimePoint(kLast);
  return start + length * repeatCount;
}

}  // namespace

RecordingSound::RecordingSound(const Clock& clock, const std::filesystem::path& folder)
    : clock_(clock) {
  for (const auto& [name, file] : findSoundFiles(folder)) {
    const SoundLength length = readSoundLength(file);
    if (length.duration)
      lengths_.emplace(name, *length.duration);
    else
      debugLog("[runtime] sound: cannot load " + name + ": " + length.error);
  }
}

SoundOutput::Channel RecordingSound::start(std::string_view asset, int repeatCount) {
  // Without this, ends_ would keep an entry for each sound that ran out without being stopped.
  forgetFinished();
  Channel channel = 0;
  if (const auto found = lengths_.find(asset); found != lengths_.end()) {
    // Counting up before use makes the first channel 1, which leaves 0 to mean that nothing plays.
    channel = ++lastChannel_;
    ends_.emplace(channel, endOf(clock_.now(), found->second, repeatCount));
  } else {
    unknown_.log("[runtime] sound: no asset " + std::string(asset));
  }
  // A play of an unknown asset is recorded as well, with channel 0.
  record({.op = SoundEvent::Op::Play,
          .asset = std::string(asset),
          .channel = channel,
          .repeat = repeatCount});
  return channel;
}

void RecordingSound::stop(Channel channel) {
  ends_.erase(channel);
  record({.op = SoundEvent::Op::Stop, .channel = channel});
}

void RecordingSound::stopAll() {
  ends_.clear();
  record({.op = SoundEvent::Op::StopAll});
}

void RecordingSound::changeVolume(Channel channel, double volume) {
  record({.op = SoundEvent::Op::Volume, .channel = channel, .volume = volume});
}

void RecordingSound::changeGlobalVolume(double volume) {
  globalVolume_ = volume;
  record({.op = SoundEvent::Op::Mixer, .volume = volume});
}

bool RecordingSound::isSounding(Channel channel) const {
  const auto found = ends_.find(channel);
  // A sound whose end equals the current time is over, which agrees with the `<=` in
  // forgetFinished.
  return found != ends_.end() && found->second > clock_.now();
}

bool RecordingSound::hasAsset(std::string_view name) const {
  return lengths_.contains(name);
}

std::vector<SoundEvent> RecordingSound::takeEvents() {
  return std::exchange(events_, {});
}

std::optional<Duration> RecordingSound::length(std::string_view asset) const {
  const auto found = lengths_.find(asset);
  if (found == lengths_.end()) return std::nullopt;
  return found->second;
}

void RecordingSound::record(SoundEvent event) {
  event.time = clock_.now();
  events_.push_back(std::move(event));
}

void RecordingSound::forgetFinished() {
  std::erase_if(ends_, [now = clock_.now()](const auto& entry) { return entry.second <= now; });
}

}  // namespace rt
