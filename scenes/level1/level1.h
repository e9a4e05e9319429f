#pragma once

#include "shell/game_shell.h"

namespace level1 {

// Level 1, the supermarket: shopping ("page1"), the checkout ("page11"), the gift machine
// ("page13") and the vending machine ("page12"), in the order they are played. Adds their
// scripts to `shell`, which must outlive them. Call before the shell binds the art.
void addScenes(shell::GameShell& shell);

}  // namespace level1
