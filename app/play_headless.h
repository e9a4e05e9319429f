#pragma once

#include "app/options.h"

namespace app {

// Plays without a window or sound device, in virtual time, and writes the screen as PNG if
// asked. Returns the exit code.
int playHeadless(const Options& options);

}  // namespace app
