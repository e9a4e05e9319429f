#pragma once

#include "app/options.h"

namespace app {

// Plays in a desktop window with real sound, on real time, until the window closes. Returns
// the exit code: 1 when the window cannot open, as where there is no display (which it says).
int playWindow(const Options& options);

}  // namespace app
