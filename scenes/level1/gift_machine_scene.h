#pragma once

#include "shell/game_shell.h"
#include "shell/script/scene_script.h"

namespace level1 {

// The gift machine scene ("page13"). The customer slides in beside a machine of six toys; the
// child drops her coin into the slot, taps the handle, and hands her the toy that was drawn.
// An item released anywhere but on its target stays on the finger; the drawn toy is held only
// in the frame of the machine's prize clip.
class GiftMachineScene : public shell::SceneScript {
 public:
  explicit GiftMachineScene(const shell::GameShell& shell);

 private:
  // The draw: one of the six toys drops out, and the machine no longer shows it inside.
  shell::Act draw();
  // The prize is picked up with `rollsound1`: the drag cursor carries the toy that was drawn.
  shell::Act carryPrize();
};

}  // namespace level1
