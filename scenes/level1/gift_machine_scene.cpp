/*
 * Scripts a chain in which each finished action offers the next: coin, handle, draw, prize,
 * closing bubble. Timed steps move the guide on, while presses and drops answer the child. The
 * handle has to run draw() before carryPrize() can pick up the right toy, since the second reads
 * the frame the first has set.
 */
#include "scenes/level1/gift_machine_scene.h"

#include <string>

#include "shell/toolkit/scene_label.h"

namespace level1 {

namespace {

using shell::SceneLabel;
using shell::X;

// The drag cursor carries the coin, then the prize: 81 to 86 are toys 1 to 6.
constexpr int theCoin = 80;
// Sets the draw's range, the number of toy clips expected and the number of drop rules; the cursor
// needs a frame theCoin + toy for each.
constexpr int prizes = 6;

}  // namespace

GiftMachineScene::GiftMachineScene(const shell::GameShell& shell)
    : SceneScript(shell, {.label = std::string(SceneLabel::page13),
                          .handlers = {.press = "downfunM2", .release = "upfunM2"},
                          .guide = {"arrMc1", "hitBc"},
                          .park = {.x = 1800},
                          .givesWayTo = {"moregames2", "menuBut3"},
                          .wayBack = {"menuBut3", "menuBut3func"}}) {
  // No delay leads to funN4: it is named only here, so the handle is offered on the coin slot
  // clip's callback.
  setups({callbackClip("GiftCoinSlot", "funN4"), panelButton("GiftBubble", 1, "nextBtnMc2")});
  expect({.path = "giftbox.cupMc", .leastFrames = prizes});
  for (int toy = 1; toy <= prizes; ++toy)
    expect({.path = "giftbox.thi" + std::to_string(toy)});

  entry({stopRoot, wipe, setX("ModelMc2", 1600), hide("menuBut3"), hide("moregames2"),
         hide("drmMc3"), bg2soundChannel, frame("giftbox.cupMc", "end"), after(500, "funN1"),
         listen, wayBack, moreGames("moregames2")});

  // Guide frames run one ahead of the zones: offer(2) is for zone(1), the coin, offer(4) for
  // zone(3), the handle, and offer(5) for zone(4), the prize.
  steps({
      {"funN1", {iconsound, slide("ModelMc2", X(995)), after(500, "funN2")}},
      {"funN2", {bubblesound, zoomIn("moregames2", 1), zoomIn("menuBut3", 1), after(500, "funN3")}},
      {"funN3", {offer(2)}},
      {"funN4", {offer(4)}},
      {"randFun", {cutsound, draw(), flyIn("giftbox.cupMc", 2), after(500, "funN5")}},
      {"funN5", {offer(5)}},
      {"funN6", {bubblesound, show("drmMc3"), frame("drmMc3", 1), zoomIn("drmMc3", 1)}},
  });

  presses({
      {zone(1), {carry(theCoin, rollsound1), guide(3), frame("ModelMc2", 2)}},
      // The handle reacts once: the guide no longer offers it.
      {zone(3), {rollsound1, guideOff, frame("giftbox.tms", 2), step("randFun")}},
      {zone(4), {carryPrize(), guide(6), hide("giftbox.cupMc"), frame("giftbox.tms", 1)}},
      {"drmMc3.nextBtnMc2", {rollsound1, used, leave(SceneLabel::page12)}},
  });
  drops({{theCoin,
          zone(2),
          {panel2sound, release, guideOff, playsFrom("coinMc")},
          shell::staysCarried}});
  // Any toy may have been drawn, so each gets its own rule: toy 4 is let go as cursor frame 84 and
  // shows as frame 4 of "ModelMc2.heldMc".
  for (int toy = 1; toy <= prizes; ++toy) {
    drops({{theCoin + toy,
            zone(5),
            {panel2sound, release, guideOff, frame("ModelMc2", 3), frame("ModelMc2.heldMc", toy),
             after(500, "funN6")},
            shell::staysCarried}});
  }
}

// The number is drawn inside the callback, when the step runs, not while the constructor builds
// the script. Drawing 4 sends the prize clip to frame 4 and hides "giftbox.thi4"; a clip that
// isn't found is skipped.
shell::Act GiftMachineScene::draw() {
  return call([this] {
    const int drawn = shell().kit()->randomNumber(1, prizes);
    if (const auto prize = clip("giftbox.cupMc")) prize->gotoAndStop(drawn);
    if (const auto inside = find("giftbox.thi" + std::to_string(drawn))) inside->setVisible(false);
  });
}

// A plain carry() needs its frame when the script is built, but the toy is known only after the
// draw, so this looks it up at the press: prize frame 4 gives 80 + 4 = 84. Without the prize clip
// it falls back to toy 1.
shell::Act GiftMachineScene::carryPrize() {
  return call([this] {
    const auto drawn = clip("giftbox.cupMc");
    playSound(rollsound1);
    shell().kit()->cursor().carry(theCoin + (drawn ? drawn->currentFrame() : 1));
  });
}

}  // namespace level1
