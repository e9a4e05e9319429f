/*
 * Declares the title's rows and the acts that only it uses. The entry sets the picture up, hides
 * the title and the buttons, parks Mod, the table and the plate away from their places, and starts
 * a chain of timed steps in which each step queues the next until the more-games button has come.
 * A click on the play button goes its own way, through playbutfunc to playGameEvt, which leads to
 * the menu page.
 */
#include "shell/scenes/title_scene.h"

#include "shell/game_shell.h"
#include "shell/toolkit/scene_label.h"

namespace shell {

TitleScene::TitleScene(const GameShell& shell)
    : SceneScript(shell, {.label = std::string(SceneLabel::startpage)}) {
  // Counted from the entry, funV2 is due at 400 ms, funV1 at 1000, funV4 at 1600 and funV5 at
  // 1900.
  entry({askForRating,
         stopRoot,
         wipe,
         set(selectNo1, 0),
         set(selectNo2, 0),
         set(selectNo3, 0),
         frame("starMc", 1),
         enable("playbut"),
         onClick("playbut", "playbutfunc", {step("playbutfunc")}),
         moreGames("moregames"),
         enable("privacyBtn"),
         onClick("privacyBtn", "privacyPolicy", {privacyPolicy}),
         clearHover,
         titleMusic,
         hide("titleMc"),
         hide("playbut"),
         hide("moregames"),
         setY("tableMcc", 1000),
         setY("plateMcc", 1000),
         setX("Mod", 1700),
         after(400, "funV2"),
         muteButtons});
  steps({
      {"funV2",
       {panel2sound, slide("Mod", X(1302)), slide("tableMcc", Y(417)), slide("plateMcc", Y(141)),
        after(600, "funV1")}},
      {"funV1",
       {cutsound, playsFrom("starMc"), show("titleMc"), zoomIn("titleMc", 0.5),
        after(600, "funV4")}},
      {"funV5", {dressupsound, show("moregames"), zoomIn("moregames", 0.5)}},
  });
  // funV4 asks for the scene itself: whileHere keeps it from queuing funV5 once the title has been
  // left.
  unguardedSteps({
      {"funV4",
       {dressupsound, show("playbut"), zoomIn("playbut", 0.5), whileHere({after(300, "funV5")})}},
      {"playbutfunc", {adFirst(OutsideScreens::AdBreak::BeforeTheMap, "playGameEvt")}},
      {"playGameEvt", {clicksound, goTo(SceneLabel::menuPage)}},
  });
}

const Act TitleScene::titleMusic([](const Cue& cue) {
  if (GameAudio* audio = cue.scene.shell().audio()) audio->enterTitle();
});

const Act TitleScene::askForRating([](const Cue& cue) {
  if (OutsideScreens* outside = cue.scene.shell().outside()) outside->askForRating();
});

// The outside flag reaches the gist of the privacy button's click, and pressOffers() leaves such
// clicks out.
const Act TitleScene::privacyPolicy(
    [](const Cue& cue) {
      if (OutsideScreens* outside = cue.scene.shell().outside()) outside->showPrivacyPolicy();
    },
    {}, {.outside = true});

const Act TitleScene::clearHover([](const Cue& cue) { cue.scene.shell().kit()->clearHover(); });

// Their inner parts stay pressable, so a press lands on them.
const Act TitleScene::muteButtons([](const Cue& cue) {
  for (const auto* button : {"snd_mc", "snd_mc1"}) {
    // Asked of the root directly, so a button that is not there is passed over without a log line.
    if (const auto found = cue.scene.shell().kit()->root().find(button)) {
      cue.scene.shell().kit()->hover().enlargeOnHover(*found);
      found->setButtonMode(true);
    }
  }
});

}  // namespace shell
