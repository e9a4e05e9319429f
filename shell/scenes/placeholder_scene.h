#pragma once

#include <string_view>

#include "shell/script/scene_script.h"

namespace shell {

// A scene whose script has not come yet: its picture, its music, its more-games button and
// its way back (the levels' menu buttons to the map, the final screen's replay to the title).
class PlaceholderScene : public SceneScript {
 public:
  // One of "page1", "page11", "page12", "page13", "page2", "page3", "finalPage".
  PlaceholderScene(const GameShell& shell, std::string_view label);

 private:
  static const Act sceneMusic;
};

}  // namespace shell
