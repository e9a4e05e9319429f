#pragma once

#include "app/options.h"

namespace app {

// `--check-art`: reads the art library and lists every instance path, frame count and label
// that the code needs and the art lacks. Returns the exit code: 0 all there, 1 something
// lacking, 2 a broken library.
int checkArt(const Options& options);

}  // namespace app
