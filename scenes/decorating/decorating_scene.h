#pragma once

#include <string>

#include "shell/game_shell.h"
#include "shell/root_var.h"
#include "shell/script/scene_script.h"

namespace decorating {

// The pieces placed on the dish so far: at 2 the decorating begins.
inline constexpr shell::RootVar<int> countR{"countR"};

// The decorating scene ("page3"), level 3. The table and the served lasagna come up; the child
// lays the two first pieces from their panel onto the dish, then decorates the plate: a category
// chosen in the category menu opens its option strip, and an option dragged onto the plate shows
// on it, one option a category, the categories stacked. The show button takes the dish as it is
// to the final screen, which keeps it; the menu button goes back to the map. Nothing can be
// failed: an option or a piece let go elsewhere is simply not placed.
//
// The dish itself is the background group `bgMc`: it stays on into the final screen.
class DecoratingScene : public shell::SceneScript {
 public:
  explicit DecoratingScene(const shell::GameShell& shell);

  // The plate, one of its piece places (1, 2) and one of its decoration layers (1 to 6).
  static const std::string plate;
  static std::string piecePlace(int k);
  static std::string layer(int category);
  // Option `k` (1 to 6) of `category` (1 to 6) in its strip, and the frame that carries it.
  static std::string option(int category, int k);
  static std::string optionName(int category, int k);  // "aa1" … "ff6"
  static int carriedOption(int category, int k);

 private:
  // In the order the child meets them.
  void pieces();
  void categoryMenu();
  void optionMenu();
  void decorations();
};

}  // namespace decorating
