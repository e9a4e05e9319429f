#pragma once

#include <string>

#include "shell/script/scene_script.h"

namespace shell {

// The level map ("menuPage"): the three level icons open one after the other as the levels are
// played; a done level stays playable.
class LevelMapScene : public SceneScript {
 public:
  explicit LevelMapScene(const GameShell& shell);

 private:
  enum IconFrame { open = 1, locked = 2, done = 3 };
  // The icon shows `state`; only a locked one takes no press.
  static Act mark(std::string icon, IconFrame state);
};

}  // namespace shell
