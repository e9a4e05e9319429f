#pragma once

#include "app/game_services.h"
#include "app/options.h"
#include "app/platform.h"
#include "runtime/library.h"
#include "runtime/runtime.h"
#include "shell/game_shell.h"

namespace app {

// Starts the game on a runtime: reads its art, binds the shell to the art's symbols and puts the
// root timeline on the stage, where it boots. False when the art is broken (said on standard
// error): then nothing is on the stage and the caller ends with exit code 2. `shell`, `library`
// and `services` (which the boot fills) must outlive the root.
bool startGame(const Options& options, Platform& platform, rt::Library& library,
               shell::GameShell& shell, GameServices& services, rt::Runtime& runtime);

}  // namespace app
