#include "scenes/level1/gift_machine_scene.h"

#include <string>

#include "shell/toolkit/clip_callback.h"
#include "shell/toolkit/scene_label.h"

namespace level1 {

namespace {

using shell::Sfx;

enum GuideFrame { noGuide = 1, coin = 2, coinSlot = 3, handle = 4, prize = 5, customer = 6 };

// The drag cursor carries the coin, then the prize: 81 to 86 are toys 1 to 6.
constexpr int theCoin = 80;
constexpr int firstPrize = 81;
constexpr int prizes = 6;

}  // namespace

GiftMachineScene::GiftMachineScene(const shell::GameShell& shell)
    : SceneScript(shell, shell::SceneLabel::page13, "arrMc1") {}

void GiftMachineScene::bind(rt::Library& library) {
  shell::setUpCallbackClip(library, "GiftCoinSlot", step("funN4", &GiftMachineScene::funN4));
  kit().buttons().bindPanel(library, "GiftBubble", 1, "nextBtnMc2");
}

void GiftMachineScene::enter(rt::Clip& root) {
  root.stop();
  kit().startMaskAnim();
  setX("ModelMc2", 1600);
  for (const auto* hidden : {"menuBut3", "moregames2", "drmMc3"})
    hide(hidden);
  audio().bg2soundChannel();
  frame("giftbox.cupMc", "end");
  after(500, "funN1", &GiftMachineScene::funN1);
  listen(rt::events::press, "downfunM2", [this](rt::Event& e) { downfunM2(e); });
  listen(rt::events::release, "upfunM2", [this](rt::Event& e) { upfunM2(e); });
  menuButton("menuBut3", "menuBut3func");
  moreGamesButton("moregames2");
}

void GiftMachineScene::funN1() {
  play(Sfx::iconsound);
  kit().slideX("ModelMc2", 995, 0);
  after(500, "funN2", &GiftMachineScene::funN2);
}

void GiftMachineScene::funN2() {
  play(Sfx::bubblesound);
  kit().zoomIn("moregames2", 1);
  kit().zoomIn("menuBut3", 1);
  after(500, "funN3", &GiftMachineScene::funN3);
}

void GiftMachineScene::funN3() {
  guide().enable(coin, "hitBc1");
}

void GiftMachineScene::funN4() {
  guide().enable(handle, "hitBc3");
}

// The draw: one of the six toys drops out, and the machine no longer shows it inside.
void GiftMachineScene::randFun() {
  play(Sfx::cutsound);
  const int drawn = kit().randomNumber(1, prizes);
  frame("giftbox.cupMc", drawn);
  hide("giftbox.thi" + std::to_string(drawn));
  kit().flyIn("giftbox.cupMc", 2);
  after(500, "funN5", &GiftMachineScene::funN5);
}

void GiftMachineScene::funN5() {
  guide().enable(prize, "hitBc4");
}

void GiftMachineScene::funN6() {
  play(Sfx::bubblesound);
  show("drmMc3");
  frame("drmMc3", 1);
  kit().zoomIn("drmMc3", 1);
}

void GiftMachineScene::downfunM2(rt::Event& press) {
  auto* pressed = press.targetObject();
  if (!pressed) return;
  if (shell::Guide::isEnabled(pressed, "hitBc1")) {
    carry(theCoin, coinSlot);
    frame("ModelMc2", 2);
  } else if (shell::Guide::isEnabled(pressed, "hitBc3")) {
    play(Sfx::rollsound1);
    guide().show(noGuide);  // the handle reacts once
    frame("giftbox.tms", 2);
    randFun();
  } else if (shell::Guide::isEnabled(pressed, "hitBc4")) {
    const auto drawn = clip("giftbox.cupMc");
    carry(theCoin + (drawn ? drawn->currentFrame() : 1), customer);
    hide("giftbox.cupMc");
    frame("giftbox.tms", 1);
  } else {
    nextButton(pressed, "nextBtnMc2", shell::SceneLabel::page12);
  }
}

void GiftMachineScene::upfunM2(rt::Event&) {
  const int carried = kit().cursor().frame();
  if (carried == theCoin && kit().over("arrMc1.hitBc2")) {
    play(Sfx::panel2sound);
    release();
    playFrom("coinMc");  // its last frame calls funN4
  } else if (carried >= firstPrize && carried < firstPrize + prizes &&
             kit().over("arrMc1.hitBc5")) {
    play(Sfx::panel2sound);
    release();
    frame("ModelMc2", 3);
    after(500, "funN6", &GiftMachineScene::funN6);
  }
}

}  // namespace level1
