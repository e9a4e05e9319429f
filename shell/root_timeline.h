#pragma once

#include <vector>

#include "runtime/art/art_check.h"
#include "runtime/library.h"

namespace shell {

// The root timeline: frame 1 boots, frames 2 to 11 are the scenes by their labels, and the
// mute buttons, the drag cursor and the scene-entry wipe stand on it across the scenes.

// What the shell's code needs of the root's art.
std::vector<rt::ArtExpectation> rootArt();

// Binds the root's own frame actions. Until the boot arrives, the root rests on frame 1.
void bindRootTimeline(rt::Library& library);

}  // namespace shell
