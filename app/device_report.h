#pragma once

#include "app/options.h"

namespace app {

// Logs what the device tells the game at start: its language, its maker, its screen.
void reportDevice(const Options& options, double screenInches);

}  // namespace app
