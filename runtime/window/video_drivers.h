#pragma once

#include <optional>
#include <string>

#include "runtime/storage/environment.h"

namespace rt {

// The SDL video drivers worth trying for a window the player sees, as a value of SDL's
// video-driver hint, in SDL's own order. The off-screen and dummy drivers are never among them:
// a window there is shown to no one, so without a display the window fails instead of playing
// unseen. Wayland is tried only where a compositor could be reached at all, so that its
// library does not complain on the terminal. None when the user chose with SDL_VIDEODRIVER.
std::optional<std::string> videoDriversToTry(const Environment& environment);

}  // namespace rt
