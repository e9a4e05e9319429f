#pragma once

#include "shell/game_shell.h"
#include "shell/script/scene_script.h"

namespace level1 {

// The checkout scene ("page11"). The child works the till: each of the twelve products is taken
// out of the basket, passed over the scanner (the laser flashes, the till beeps and shows its
// price) and put into the bag; then the bill goes to the customer, her card through the reader
// and back, the bag to her, and the gift coin is tapped. Nothing can go wrong: an item released
// anywhere but on its target stays on the finger. The phase is held in the guide's frame, the
// laser's frame and label, and the drag cursor's frame.
class CheckoutScene : public shell::SceneScript {
 public:
  explicit CheckoutScene(const shell::GameShell& shell);
};

}  // namespace level1
