/*
 * Builds the level's four scene scripts, each with a reference to the shell, and moves them into
 * that same shell, which then owns them.
 */
#include "scenes/level1/level1.h"

#include <memory>

#include "scenes/level1/checkout_scene.h"
#include "scenes/level1/gift_machine_scene.h"
#include "scenes/level1/shopping_scene.h"
#include "scenes/level1/vending_scene.h"

namespace level1 {

void addScenes(shell::GameShell& shell) {
  shell.add(std::make_unique<ShoppingScene>(shell));
  shell.add(std::make_unique<CheckoutScene>(shell));
  shell.add(std::make_unique<GiftMachineScene>(shell));
  shell.add(std::make_unique<VendingScene>(shell));
}

}  // namespace level1
