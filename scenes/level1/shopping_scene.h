#pragma once

#include "shell/game_shell.h"
#include "shell/script/scene_script.h"

namespace level1 {

// The shopping scene ("page1"). The shopper and the basket slide in beside the two-page shelf;
// the request bubble shows one wanted product at a time and the child drags it from the shelf
// into the basket. Eleven purchases in a fixed order, a message after every third, the next
// button after the last. A wrong product is refused and goes back to the shelf; which request is
// open is held only in the request bubble's frame.
class ShoppingScene : public shell::SceneScript {
 public:
  explicit ShoppingScene(const shell::GameShell& shell);
};

}  // namespace level1
