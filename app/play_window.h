#pragma once

#include "app/options.h"

namespace app {

// Plays in a desktop window with real sound, on real time, until the window closes. Returns
// the exit code.
int playWindow(const Options& options);

}  // namespace app
