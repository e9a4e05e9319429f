#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "runtime/geometry.h"
#include "runtime/runtime.h"
#include "runtime/sound/sound_output.h"
#include "runtime/text_field.h"

namespace app {

// What the sample scene needs of the runtime's real parts.
struct SampleParts {
  // The box of a picture of the sample art, from its SVG; none if it cannot be read.
  std::function<std::optional<rt::Rect>(const std::string& source)> pictureBox;
  std::shared_ptr<const rt::TextMeasurer> text;
  rt::SoundOutput& sound;
};

// A small kitchen that shows the runtime at work until the game's scenes arrive: pictures, a
// greeting in several scripts, a tomato that rolls along the table and hops with a pop when
// tapped.
void buildSampleScene(rt::Runtime& runtime, SampleParts parts);

}  // namespace app
