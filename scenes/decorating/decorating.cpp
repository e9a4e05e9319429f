/*
 * Hands a newly built DecoratingScene to the shell, which takes over its ownership.
 */
#include "scenes/decorating/decorating.h"

#include <memory>

#include "scenes/decorating/decorating_scene.h"

namespace decorating {

void addScene(shell::GameShell& shell) {
  shell.add(std::make_unique<DecoratingScene>(shell));
}

}  // namespace decorating
