/*
 * Lists what the map does on entry and which level each icon's press leaves for, with the icons'
 * states worked out from the selectNo values.
 */
#include "shell/scenes/level_map_scene.h"

#include "shell/toolkit/scene_label.h"

namespace shell {

LevelMapScene::LevelMapScene(const GameShell& shell)
    : SceneScript(
          shell, {.label = std::string(SceneLabel::menuPage), .handlers = {.press = "downfun10"}}) {
  // With selectNo1 and selectNo2 both 1, the first rule opens iconMc2, then the second makes it
  // done and opens iconMc3. The locked marks must therefore stay ahead of the rules.
  entry({stopRoot, wipe, show("snd_mc"), show("snd_mc1"), iconsound, bg1soundChannel,
         flyIn("Modd", 4), flyIn("iconMc1", 2), flyIn("iconMc2", 2), flyIn("iconMc3", 8),
         enable("iconMc1"), enable("iconMc2"), enable("iconMc3"), mark("iconMc2", locked),
         mark("iconMc3", locked),
         // Each rule overrides what came before it.
         onlyIf(is(selectNo1, 1), {mark("iconMc1", done), mark("iconMc2", open)}),
         onlyIf(is(selectNo2, 1),
                {mark("iconMc1", done), mark("iconMc2", done), mark("iconMc3", open)}),
         onlyIf(is(selectNo3, 1),
                {mark("iconMc1", done), mark("iconMc2", done), mark("iconMc3", done)}),
         listen, moreGames("moregames6")});
  presses({
      {"iconMc1", {rollsound1, leave(SceneLabel::page1)}},
      {"iconMc2", {rollsound1, leave(SceneLabel::page2)}},
      {"iconMc3", {rollsound1, leave(SceneLabel::page3)}},
  });
}

// Sets picture and pointer together so they cannot disagree: locked gives frame 2 and no pointer,
// done gives frame 3 with it.
Act LevelMapScene::mark(std::string icon, IconFrame state) {
  return together({frame(icon, state), takesPointer(icon, state != locked)});
}

}  // namespace shell
