/*
 * Builds the kitchen scene and hands its ownership to the shell.
 */
#include "scenes/cooking/cooking.h"

#include <memory>

#include "scenes/cooking/cooking_scene.h"

namespace cooking {

void addScene(shell::GameShell& shell) {
  shell.add(std::make_unique<CookingScene>(shell));
}

}  // namespace cooking
