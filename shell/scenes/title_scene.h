#pragma once

#include "shell/script/scene_script.h"

namespace shell {

// The title ("startpage"): the chef slides in, the table and the plate rise, the title and the
// play button zoom in; play leads to the level map. Every visit clears the level progress.
class TitleScene : public SceneScript {
 public:
  explicit TitleScene(const GameShell& shell);

 private:
  // What only the title does: it (re)creates the sounds, and the mute buttons stand from here on.
  static const Act titleMusic;
  static const Act muteButtons;
  static const Act clearHover;
  // On a device with ads, the rating prompt when its time has come.
  static const Act askForRating;
  // The privacy policy, for the parent who looks for it.
  static const Act privacyPolicy;
};

}  // namespace shell
