/*
 * Hides both sound buttons, then runs gameLoading to reach the map, with the interstitial first
 * where ads are supported.
 */
#include "shell/scenes/ad_break_scene.h"

#include "shell/toolkit/scene_label.h"

namespace shell {

AdBreakScene::AdBreakScene(const GameShell& shell)
    : SceneScript(shell, {.label = std::string(SceneLabel::dummyPage)}) {
  entry({stopRoot, hide("snd_mc"), hide("snd_mc1"),
         adFirst(OutsideScreens::AdBreak::InTheBreak, "gameLoading")});
  unguardedSteps({{"gameLoading", {goTo(SceneLabel::menuPage)}}});
}

}  // namespace shell
