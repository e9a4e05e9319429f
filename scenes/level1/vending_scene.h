#pragma once

#include "runtime/event.h"
#include "runtime/library.h"
#include "shell/game_shell.h"
#include "shell/scene_script.h"

namespace level1 {

// The vending machine scene ("page12"), the last of level 1. Twice the child takes the money
// from the customer into the machine's slot, presses the selection button that lights up and
// hands over the product that drops out. After the second sale level 1 counts as done. The two
// sales share the slot and the customer's hand; the drag cursor's frame tells them apart.
class VendingScene : public shell::SceneScript {
 public:
  explicit VendingScene(const shell::GameShell& shell);

  void bind(rt::Library& library) override;
  void enter(rt::Clip& root) override;

 private:
  void funK1();
  void funK2();
  void funK3();
  void funK4();
  void funK5();
  void funK6();
  void funK7();
  void funK8();
  void funK9();
  void funK10();

  // A press on a lit selection button: its product drops out.
  void select(rt::DisplayObject& button, std::string_view mark, int product);
  void downfunM3(rt::Event& press);
  void upfunM3(rt::Event& release);
};

}  // namespace level1
