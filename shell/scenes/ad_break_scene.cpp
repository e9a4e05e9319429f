#include "shell/scenes/ad_break_scene.h"

#include "shell/toolkit/scene_label.h"

namespace shell {

AdBreakScene::AdBreakScene(const GameShell& shell)
    : SceneScript(shell, {.label = std::string(SceneLabel::dummyPage)}) {
  // (on devices with ads, an interstitial comes first and ends in gameLoading)
  entry({stopRoot, hide("snd_mc"), hide("snd_mc1"), step("gameLoading")});
  unguardedSteps({{"gameLoading", {goTo(SceneLabel::menuPage)}}});
}

}  // namespace shell
