#pragma once

#include "runtime/event.h"
#include "runtime/library.h"
#include "shell/game_shell.h"
#include "shell/scene_script.h"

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

  void bind(rt::Library& library) override;
  void enter(rt::Clip& root) override;

 private:
  // The steps, in the order they play.
  void funM1();
  void funM2();
  void conditioncheck();
  void nextProduct(int bagged);  // funM3 … funM13
  void funM14();
  void funM15();
  void funM16();
  void funM17();
  void funM18();
  void funM19();
  void funM20();
  void funM21();

  void downfunM1(rt::Event& press);
  void upfunM1(rt::Event& release);
  void moveFunM1(rt::Event& move);
};

}  // namespace level1
