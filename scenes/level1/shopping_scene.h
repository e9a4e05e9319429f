#pragma once

#include "runtime/event.h"
#include "runtime/library.h"
#include "shell/game_shell.h"
#include "shell/scene_script.h"

namespace level1 {

// The shopping scene ("page1"). The shopper and the basket slide in beside the two-page shelf;
// the request bubble shows one wanted product at a time and the child drags it from the shelf
// into the basket. Eleven purchases in a fixed order, a message after every third, the next
// button after the last. A wrong product is refused and goes back to the shelf; which request is
// open is held only in the request bubble's frame.
class ShoppingScene : public shell::SceneScript {
 public:
  explicit ShoppingScene(const shell::GameShell& shell);

  void bind(rt::Library& library) override;
  void enter(rt::Clip& root) override;

 private:
  // The opening, in the order it plays.
  void funB1();
  void funBs2();
  void funB3();
  void funB4();
  void funB2();
  // The purchases: after each, its request steps; after every third, the message first.
  void request(int purchase);
  void afterPurchase(int purchase);
  void funB22();

  void purchaesdownFunc(rt::Event& press);
  void purchaesupFunc(rt::Event& release);
};

}  // namespace level1
