#include "scenes/level1/vending_scene.h"

#include "shell/toolkit/button_setup.h"
#include "shell/toolkit/scene_label.h"

namespace level1 {

namespace {

using shell::Sfx;

enum GuideFrame {
  noGuide = 1,
  money1 = 2,
  moneySlot = 3,
  product1 = 4,
  customer = 5,
  money2 = 6,
  product2 = 7,
};

// What the drag cursor carries: the sale is told by the frame alone.
enum Carried { theMoney1 = 87, theProduct1 = 88, theProduct2 = 89, theMoney2 = 90 };

}  // namespace

VendingScene::VendingScene(const shell::GameShell& shell)
    : SceneScript(shell, shell::SceneLabel::page12, "arrMc2") {}

void VendingScene::bind(rt::Library& library) {
  kit().buttons().bindPanel(library, "VendingCustomerBubble", 3, "nextBtnMc5");
  // The counter's spark flashes at each of its frames.
  for (int counted = 1; counted <= 6; ++counted)
    library.bindFrameAction("VendingCounter", counted, [](rt::Clip& counter) {
      if (const auto spark = counter.find("stt"); spark && spark->asClip())
        spark->asClip()->gotoAndPlay(2);
    });
}

void VendingScene::enter(rt::Clip& root) {
  root.stop();
  kit().startMaskAnim();
  frame("coolBox.chips", "end");
  audio().bg2soundChannel();
  hide("menuBut4");
  hide("moregames3");
  setX("ModelMc3", -500);
  after(500, "funK1", &VendingScene::funK1);
  listen(rt::events::press, "downfunM3", [this](rt::Event& e) { downfunM3(e); });
  listen(rt::events::release, "upfunM3", [this](rt::Event& e) { upfunM3(e); });
  menuButton("menuBut4", "menuBut4func");
  moreGamesButton("moregames3");
}

void VendingScene::funK1() {
  play(Sfx::iconsound);
  kit().slideX("ModelMc3", 126, 0);
  after(500, "funK2", &VendingScene::funK2);
}

void VendingScene::funK2() {
  play(Sfx::bubblesound);
  kit().zoomIn("moregames3", 1);
  kit().zoomIn("menuBut4", 1);
  after(500, "funK3", &VendingScene::funK3);
}

void VendingScene::funK3() {
  guide().enable(money1, "hitCc1");
}

void VendingScene::funK4() {
  frame("drmMc4", 2);  // the first prompt comes without a sound
  kit().zoomIn("drmMc4", 1);
  frame("coolBox.Mc1", 2);
  kit().enable("coolBox.Mc1");
}

void VendingScene::funK5() {
  guide().enable(product1, "hitCc3");
}

void VendingScene::funK6() {
  play(Sfx::bubblesound);
  frame("drmMc5", 2);
  kit().zoomIn("drmMc5", 1);
  after(2700, "funK7", &VendingScene::funK7);
}

void VendingScene::funK7() {
  frame("drmMc5", 1);
  frame("ModelMc3", 1);
  guide().enable(money2, "hitCc5");
}

void VendingScene::funK8() {
  play(Sfx::bubblesound);
  frame("drmMc4", 3);
  kit().zoomIn("drmMc4", 1);
  frame("coolBox.Mc2", 2);
  kit().enable("coolBox.Mc2");
}

void VendingScene::funK9() {
  guide().enable(product2, "hitCc6");
}

void VendingScene::funK10() {
  play(Sfx::bubblesound);
  if (const auto root = kit().root().root()) root->vars().set("selectNo1", 1);  // level 1 done
  frame("drmMc5", 3);
  kit().zoomIn("drmMc5", 1);
}

void VendingScene::select(rt::DisplayObject& button, std::string_view mark, int product) {
  play(Sfx::rollsound1);
  shell::ButtonSetup::useOnce(button);
  button.setMouseEnabled(false);
  if (auto* lit = button.asClip()) lit->gotoAndStop(1);
  frame(mark, 2);
  frame("coolBox.chips", product);
  play(Sfx::cutsound);
  kit().flyIn("coolBox.chips", 2);
  kit().zoomOut("drmMc4", 1);
}

void VendingScene::downfunM3(rt::Event& press) {
  auto* pressed = press.targetObject();
  if (!pressed) return;
  const bool selection =
      pressed->buttonMode() && pressed->parent() && pressed->parent()->name() == "coolBox";
  if (shell::Guide::isEnabled(pressed, "hitCc1")) {
    carry(theMoney1, moneySlot);
    frame("ModelMc3", 2);
  } else if (selection && pressed->name() == "Mc1") {
    select(*pressed, "coolBox.chip1", 1);
    after(400, "funK5", &VendingScene::funK5);
  } else if (shell::Guide::isEnabled(pressed, "hitCc3")) {
    carry(theProduct1, customer);
    frame("coolBox.chips", "end");
  } else if (shell::Guide::isEnabled(pressed, "hitCc5")) {
    carry(theMoney2, moneySlot);
    frame("ModelMc3", 2);
  } else if (selection && pressed->name() == "Mc2") {
    select(*pressed, "coolBox.chip2", 2);
    after(400, "funK9", &VendingScene::funK9);
  } else if (shell::Guide::isEnabled(pressed, "hitCc6")) {
    carry(theProduct2, customer);
    frame("coolBox.chips", "end");
  } else {
    nextButton(pressed, "nextBtnMc5", shell::SceneLabel::dummyPage);
  }
}

void VendingScene::upfunM3(rt::Event&) {
  const int carried = kit().cursor().frame();
  const bool money = carried == theMoney1 || carried == theMoney2;
  const bool product = carried == theProduct1 || carried == theProduct2;
  if (money && kit().over("arrMc2.hitCc2")) {
    play(Sfx::panel2sound);
    release();
    playFrom("counMc");
    if (carried == theMoney1) {
      after(400, "funK4", &VendingScene::funK4);
    } else {
      after(400, "funK8", &VendingScene::funK8);
    }
  } else if (product && kit().over("arrMc2.hitCc4")) {
    play(Sfx::panel2sound);
    release();
    frame("ModelMc3", 3);
    if (carried == theProduct1) {
      after(400, "funK6", &VendingScene::funK6);
    } else {
      after(400, "funK10", &VendingScene::funK10);
    }
  }
}

}  // namespace level1
