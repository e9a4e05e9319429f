#include "scenes/cooking/cooking_scene.h"

#include "shell/toolkit/scene_label.h"

namespace cooking {

namespace {

using shell::SceneLabel;
using shell::X;

}  // namespace

CookingScene::CookingScene(const shell::GameShell& shell)
    : SceneScript(shell, {.label = std::string(SceneLabel::page2),
                          .handlers = {"downfunA1", "upfunA1", "moveFun1"},
                          .guide = {"arrowMc", "hitEc"},
                          .park = {.x = 2700, .beforeStop = true},
                          .givesWayTo = {"moregames1", "menuBut5"},
                          .wayBack = {"menuBut5", "menuBut5func"},
                          .slideDelay = 0.2}) {
  entry({stopRoot, wipe, setX("Model1", -500), set(starthit2, 0), set(drawing2, false),
         setY("girlPanel", -500), setY("iconM", 1200), setY("loadMc", -500), setY("panelF", 1000),
         hide("finaltext"), set(countW, 0), bg2soundChannel, after(600, "funT1"), listen, wayBack,
         moreGames("moregames1")});
  // The counter parks each set of items, or sets their first frames, as it shows them.
  clips({{"CookingCounter", 1, {stop}}});
  // Two sparkles of the kitchen chime as they run.
  for (const int chime : {5, 13, 22, 32, 40})
    clips({{"CookingSparkles1", chime, {dressupsound}}});
  for (const int chime : {3, 8, 15, 24, 33})
    clips({{"CookingSparkles2", chime, {dressupsound}}});

  // Every third accepted drop the cook cheers for a while.
  steps({
      {"countWFun",
       {add(countW, 1),
        onlyIf(is(countW, 3), {bubblesound, set(countW, 0), frame("drmS", 2), frame("Model1", 2),
                               zoomIn("drmS", 1), after(2700, "countWFun1")})}},
      {"countWFun1", {frame("drmS", 1), frame("Model1", 1)}},
  });

  welcome();
  pot();
  bowls();
  firstPan();
  secondPot();
  layering();
  ovenAndServing();
  washingUp();
  closing();
}

std::string CookingScene::item(int n) {
  return "thingsMc.itemMc" + std::to_string(n);
}

std::string CookingScene::item(int n, const std::string& child) {
  return item(n) + "." + child;
}

// The cook arrives and the welcome panel opens the cooking; the closing panel ends it.
void CookingScene::welcome() {
  setups({panelButton("CookingPanel", 2, "nextBtnMc22"),
          panelButton("CookingPanel", 1, "nextBtnMc3")});
  steps({
      {"funT1", {iconsound, slide("Model1", X(635)), after(600, "funTs1")}},
      {"funTs1", {bubblesound, show("finaltext"), frame("finaltext", 2), zoomIn("finaltext", 1)}},
  });
  presses({
      {"finaltext.nextBtnMc22", {clicksound, used, zoomOut("finaltext", 1), after(600, "funT2")}},
      {"finaltext.nextBtnMc3", {clicksound, used, leave(SceneLabel::dummyPage)}},
  });
}

// The closing panel ends level 2: the third level opens on the map.
void CookingScene::closing() {
  steps({{"funT192",
          {bubblesound, set(shell::selectNo2, 1), frame(item(50), 3), show("finaltext"),
           frame("finaltext", 1), zoomIn("finaltext", 1)}}});
}

shell::Acts CookingScene::accepted(shell::Acts acts, const char* next, int ms) {
  shell::Acts all{rollsound, release};
  all.insert(all.end(), acts.begin(), acts.end());
  all.push_back(count);
  if (next) all.push_back(after(ms, next));
  return all;
}

void CookingScene::timer(const char* symbol, const char* closes, const char* startsAt4) {
  clips({
      {symbol, 2, {timer1sound}},
      {symbol, 89, {stopChannel(watersoundChannel)}},
      {symbol, 90, {stop, step(closes)}},
  });
  if (startsAt4) clips({{symbol, 4, {step(startsAt4)}}});
}

void CookingScene::counted() {
  perform({step("countWFun")});
}

}  // namespace cooking
