#pragma once

#include "shell/script/scene_script.h"

namespace shell {

// The final screen ("finalPage"): the dish the child decorated, with a caption and a sparkle, and
// three buttons: keep a picture of the dish (as often as the child likes), play again from the
// title, more games.
class FinalScene : public SceneScript {
 public:
  explicit FinalScene(const GameShell& shell);

 private:
  // The dish's picture handed to the device to keep.
  static const Act keepThePicture;
};

}  // namespace shell
