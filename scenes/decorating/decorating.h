#pragma once

#include "shell/game_shell.h"

namespace decorating {

// Level 3, decorating the dish ("page3"). Adds its script to `shell`, which must outlive it. Call
// before the shell binds the art.
void addScene(shell::GameShell& shell);

}  // namespace decorating
