#pragma once

#include "runtime/event.h"
#include "runtime/library.h"
#include "shell/game_shell.h"
#include "shell/scene_script.h"

namespace level1 {

// The gift machine scene ("page13"). The customer slides in beside a machine of six toys; the
// child drops her coin into the slot, taps the handle, and hands her the toy that was drawn.
// An item released anywhere but on its target stays on the finger; the drawn toy is held only
// in the frame of the machine's prize clip.
class GiftMachineScene : public shell::SceneScript {
 public:
  explicit GiftMachineScene(const shell::GameShell& shell);

  void bind(rt::Library& library) override;
  void enter(rt::Clip& root) override;

 private:
  void funN1();
  void funN2();
  void funN3();
  void funN4();
  void randFun();
  void funN5();
  void funN6();

  void downfunM2(rt::Event& press);
  void upfunM2(rt::Event& release);
};

}  // namespace level1
