/*
 * Sets up the final screen in two entry lists, first what appears and sounds, then what the
 * buttons do, and defines the act behind the save button.
 */
#include "shell/scenes/final_scene.h"

#include "runtime/debug_log.h"
#include "shell/game_shell.h"
#include "shell/scenes/dish_picture.h"
#include "shell/toolkit/scene_label.h"

namespace shell {

FinalScene::FinalScene(const GameShell& shell)
    : SceneScript(shell, {.label = std::string(SceneLabel::finalPage)}) {
  entry({stopRoot, wipe, bg1soundChannel, zoomIn("finaltextS1", 0.5), flyIn("moregames4", 4),
         flyIn("saveBut", 4), zoomIn("replayBut", 1), pointsound, playsFrom("starMc")});
  entry({enable("saveBut"),
         onClick("saveBut", "onSavePictureButtonClicked1", {rollsound1, keepThePicture}),
         enable("replayBut"),
         onClick("replayBut", "playbutbtn4", {rollsound1, leave(SceneLabel::startpage)}),
         moreGames("moregames4"), finalInterstitial});
  // Declares the same bgMc that keepThePicture looks up as the dish.
  expect({.symbol = "root", .path = "bgMc", .frame = label()});
}

const Act FinalScene::keepThePicture(
    [](const Cue& cue) {
      const DishPicture* picture = cue.scene.shell().dishPicture();
      const auto dish = cue.scene.shell().kit()->root().find("bgMc");
      // Either can be null, and then the press only logs. `picture` is tested first in the
      // message, so with both missing the log names the device, not the dish.
      if (!picture || !dish) {
        rt::debugLog(std::string("[finalPage] save: ") +
                     (picture ? "there is no dish" : "this device keeps no pictures"));
        return;
      }
      picture->keep(*dish);
    },
    {}, {.keeps = true});

}  // namespace shell
