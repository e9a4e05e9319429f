#pragma once

#include "shell/script/scene_script.h"

namespace shell {

// The ad break ("dummyPage") between a finished level and the map: without ads it passes
// straight to the map, in the same frame.
class AdBreakScene : public SceneScript {
 public:
  explicit AdBreakScene(const GameShell& shell);
};

}  // namespace shell
