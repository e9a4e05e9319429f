#pragma once

#include <vector>

#include "runtime/art/art_check.h"
#include "runtime/library.h"
#include "runtime/runtime.h"
#include "runtime/sound/sound_output.h"

namespace app {

// A small kitchen on the root's first frame that shows the runtime at work until the game's
// scenes arrive: pictures, a greeting in several scripts, a tomato that rolls along the table
// and hops with a pop when tapped.

// What its code needs of its art.
std::vector<rt::ArtExpectation> sampleKitchenArt();

// Binds its behaviour to its symbol, for every time it is built. `runtime` and `sound` must
// outlive the library's objects.
void bindSampleKitchen(rt::Library& library, rt::Runtime& runtime, rt::SoundOutput& sound);

}  // namespace app
