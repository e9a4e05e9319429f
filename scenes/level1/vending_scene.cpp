#include "scenes/level1/vending_scene.h"

#include <string>

#include "shell/toolkit/scene_label.h"

namespace level1 {

namespace {

using shell::SceneLabel;
using shell::X;

// What the drag cursor carries: the sale is told by the frame alone.
enum Carried { theMoney1 = 87, theProduct1 = 88, theProduct2 = 89, theMoney2 = 90 };
// What the customer holds once handed over.
enum Held { juice = 1, water = 2 };

}  // namespace

VendingScene::VendingScene(const shell::GameShell& shell)
    : SceneScript(shell, {.label = std::string(SceneLabel::page12),
                          .handlers = {.press = "downfunM3", .release = "upfunM3"},
                          .guide = {"arrMc2", "hitCc"},
                          .park = {.x = 1800},
                          .givesWayTo = {"moregames3", "menuBut4"},
                          .wayBack = {"menuBut4", "menuBut4func"}}) {
  setups({panelButton("VendingCustomerBubble", 3, "nextBtnMc5")});
  // The counter's spark flashes at each of its frames.
  for (int counted = 1; counted <= 6; ++counted)
    clips({{"VendingCounter", counted, {sparkles}}});
  expect({.symbol = "VendingCounter", .path = "stt"});

  entry({stopRoot, wipe, frame("coolBox.chips", "end"), bg2soundChannel, hide("menuBut4"),
         hide("moregames3"), setX("ModelMc3", -500), after(500, "funK1"), listen, wayBack,
         moreGames("moregames3")});

  steps({
      {"funK1", {iconsound, slide("ModelMc3", X(126)), after(500, "funK2")}},
      {"funK2", {bubblesound, zoomIn("moregames3", 1), zoomIn("menuBut4", 1), after(500, "funK3")}},
      {"funK3", {offer(2)}},
      {"funK4",
       {frame("drmMc4", 2), zoomIn("drmMc4", 1), frame("coolBox.Mc1", 2), enable("coolBox.Mc1")}},
      {"funK5", {offer(4)}},
      {"funK6", {bubblesound, frame("drmMc5", 2), zoomIn("drmMc5", 1), after(2700, "funK7")}},
      {"funK7", {frame("drmMc5", 1), frame("ModelMc3", 1), offer(6)}},
      {"funK8",
       {bubblesound, frame("drmMc4", 3), zoomIn("drmMc4", 1), frame("coolBox.Mc2", 2),
        enable("coolBox.Mc2")}},
      {"funK9", {offer(7)}},
      {"funK10", {bubblesound, set(shell::selectNo1, 1), frame("drmMc5", 3), zoomIn("drmMc5", 1)}},
  });

  presses({
      {zone(1), {carry(theMoney1, rollsound1), guide(3), frame("ModelMc3", 2)}},
      {"coolBox.Mc1", select("coolBox.Mc1", "coolBox.chip1", 1, "funK5")},
      {zone(3), {carry(theProduct1, rollsound1), guide(5), frame("coolBox.chips", "end")}},
      {zone(5), {carry(theMoney2, rollsound1), guide(3), frame("ModelMc3", 2)}},
      {"coolBox.Mc2", select("coolBox.Mc2", "coolBox.chip2", 2, "funK9")},
      {zone(6), {carry(theProduct2, rollsound1), guide(5), frame("coolBox.chips", "end")}},
      {"drmMc5.nextBtnMc5", {rollsound1, used, leave(SceneLabel::dummyPage)}},
  });
  // The money goes into the slot and the counter runs; the product goes to the customer's hand.
  const auto moneyIn = [](const char* next) -> shell::Acts {
    return {panel2sound, release, guideOff, playsFrom("counMc"), after(400, next)};
  };
  const auto handedOver = [](Held held, const char* next) -> shell::Acts {
    return {
        panel2sound,     release, guideOff, frame("ModelMc3", 3), frame("ModelMc3.heldMc", held),
        after(400, next)};
  };
  drops({
      {theMoney1, zone(2), moneyIn("funK4"), shell::staysCarried},
      {theProduct1, zone(4), handedOver(juice, "funK6"), shell::staysCarried},
      {theMoney2, zone(2), moneyIn("funK8"), shell::staysCarried},
      {theProduct2, zone(4), handedOver(water, "funK10"), shell::staysCarried},
  });
}

// A press on a lit selection button: it is used and takes the pointer no more, its mark shows,
// and its product drops out while the machine's bubble goes.
shell::Acts VendingScene::select(std::string button, std::string mark, int product,
                                 std::string next) {
  return {rollsound1,
          used,
          takesPointer(button, false),
          frame(button, 1),
          frame(mark, 2),
          frame("coolBox.chips", product),
          cutsound,
          flyIn("coolBox.chips", 2),
          zoomOut("drmMc4", 1),
          after(400, std::move(next))};
}

const shell::Act VendingScene::sparkles([](const shell::Cue& cue) {
  const auto spark = cue.clip ? cue.clip->find("stt") : nullptr;
  if (auto* clip = spark ? spark->asClip() : nullptr) clip->gotoAndPlay(2);
});

}  // namespace level1
