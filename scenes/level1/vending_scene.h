#pragma once

#include <string>

#include "shell/game_shell.h"
#include "shell/script/scene_script.h"

namespace level1 {

// The vending machine scene ("page12"), the last of level 1. Twice the child takes the money
// from the customer into the machine's slot, presses the selection button that lights up and
// hands over the product that drops out. After the second sale level 1 counts as done. The two
// sales share the slot and the customer's hand; the drag cursor's frame tells them apart.
class VendingScene : public shell::SceneScript {
 public:
  explicit VendingScene(const shell::GameShell& shell);

 private:
  static shell::Acts select(std::string button, std::string mark, int product, std::string next);
  // The counter's child `stt` plays from its frame 2.
  static const shell::Act sparkles;
};

}  // namespace level1
