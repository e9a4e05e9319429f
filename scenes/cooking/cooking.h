#pragma once

#include "shell/game_shell.h"

namespace cooking {

// Level 2, the kitchen ("page2"). Adds its script to `shell`, which must outlive it. Call before
// the shell binds the art.
void addScene(shell::GameShell& shell);

}  // namespace cooking
