#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>

#include "runtime/clock.h"

namespace rt {

// How long one play of a sound file lasts, or why that cannot be told.
struct SoundLength {
  std::optional<Duration> duration;  // none when the file cannot be read
  std::string error;                 // why not, for the log

  static SoundLength of(Duration duration) { return {duration, {}}; }
  static SoundLength failed(std::string why) { return {std::nullopt, std::move(why)}; }
};

// Reads the length of a WAV (PCM, float, A-law, mu-law, ADPCM) or Ogg (Vorbis, Opus) file from
// its headers alone, whatever its name says: no decoder, no sound device, and the same figure
// on every run. WAV frames are counted as SDL counts them (a cut-off last block is dropped);
// an Ogg stream lasts up to the end position of its last intact page.
SoundLength readSoundLength(const std::filesystem::path& file);

// `frames` at `rate` frames a second, to the nearest microsecond.
inline Duration framesToDuration(std::uint64_t frames, std::uint32_t rate) {
  return Duration(static_cast<Duration::rep>((frames * 1'000'000 + rate / 2) / rate));
}

}  // namespace rt
