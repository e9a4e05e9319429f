#pragma once

#include "app/options.h"

namespace app {

// `--show SYMBOL [--frame N] [--out FILE.png]`: draws one symbol of the art, on one frame, into
// a PNG the size of its bounds plus a margin, over the stage's white (the artist's viewer).
// Returns the exit code: 0 drawn, 1 not written, 2 a broken library or no such symbol or frame.
int showSymbol(const Options& options);

}  // namespace app
