#pragma once

#include "app/platform.h"

namespace app {

// Logs what the device tells the game at start: its language, its maker, its screen, whether it
// has an id (never the id itself: it identifies the player's device).
void reportDevice(const Platform& platform, double screenInches);

}  // namespace app
