#pragma once

#include <vector>

#include "runtime/art_expectation.h"

namespace shell {

// What the shell's code needs of the root timeline's art: frame 1 boots, frames 2 to 11 are the
// scenes by their labels, and the mute buttons, the drag cursor and the scene-entry wipe stand
// on it across the scenes. What each scene needs of its own frame its script declares.
std::vector<rt::ArtExpectation> rootArt();

}  // namespace shell
