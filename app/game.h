#pragma once

#include "app/options.h"
#include "app/platform.h"
#include "runtime/library.h"
#include "runtime/runtime.h"

namespace app {

// Starts the game on a runtime: reads its art, binds the code to the art's symbols and puts the
// root timeline on the stage. False when the art is broken (said on standard error): then
// nothing is on the stage and the caller ends with exit code 2.
bool startGame(const Options& options, rt::Runtime& runtime, Platform& platform,
               rt::Library& library);

}  // namespace app
