/*
 * Corrects the arguments of the public calls before passing them to the virtual start,
 * changeVolume and changeGlobalVolume, so an implementation need not check them again.
 */
#include "runtime/sound/sound_output.h"

#include <cmath>
#include <optional>
#include <string>

#include "runtime/debug_log.h"

namespace rt {

namespace {

// A volume the mixer can use: within 0..1, or none for one that is not a number at all.
std::optional<double> checkedVolume(double volume, std::string_view what) {
  // This test has to be separate: both comparisons below are false for NaN, which would otherwise
  // be returned as if it were in range.
  if (std::isnan(volume)) {
    debugLog("[runtime] sound: " + std::string(what) + " is not a number; left as it was");
    return std::nullopt;
  }
  // A volume of 1.5 becomes 1 and one of -0.2 becomes 0; infinities are clamped in the same way.
  if (volume < 0 || volume > 1) {
    const double clamped = volume < 0 ? 0.0 : 1.0;
    debugLog("[runtime] sound: " + std::string(what) + " " + std::to_string(volume) +
             " is outside 0..1; using " + std::to_string(clamped));
    return clamped;
  }
  return volume;
}

}  // namespace

SoundOutput::Channel SoundOutput::play(std::string_view asset, int repeatCount) {
  if (repeatCount < 1) {
    debugLog("[runtime] sound: repeat count " + std::to_string(repeatCount) + " for " +
             std::string(asset) + " is under 1; playing it once");
    repeatCount = 1;
  }
  return start(asset, repeatCount);
}

void SoundOutput::setVolume(Channel channel, double volume) {
  // An empty result means NaN: changeVolume is then not called, and the channel keeps its volume.
  if (const std::optional<double> checked = checkedVolume(volume, "channel volume"))
    changeVolume(channel, *checked);
}

void SoundOutput::setGlobalVolume(double volume) {
  if (const std::optional<double> checked = checkedVolume(volume, "global volume"))
    changeGlobalVolume(*checked);
}

}  // namespace rt
