#include "scenes/level1/checkout_scene.h"

#include <array>
#include <string_view>

#include "shell/toolkit/clip_callback.h"
#include "shell/toolkit/clip_setups.h"
#include "shell/toolkit/scene_label.h"

namespace level1 {

namespace {

using shell::Sfx;

// One of the twelve products: where it is picked up (its guide frame and hit area), the drag
// cursor's frame that carries it, its basket slot, its price on the till, its bag slot, and the
// step that follows its bagging with the guide frame and hit area that step shows.
struct Product {
  int guideFrame;
  std::string_view area;
  int carried;
  std::string_view basketSlot;
  int price;
  std::string_view bagSlot;
  const char* nextStep;
  int nextGuideFrame;
  std::string_view nextArea;
};

constexpr std::array<Product, 12> products{{
    {2, "hitAc1", 64, "basketMc1.things1", 2, "bagMc.m1", "funM3", 5, "hitAc4"},
    {5, "hitAc4", 65, "basketMc1.things2", 3, "bagMc.m2", "funM4", 6, "hitAc5"},
    {6, "hitAc5", 66, "basketMc1.things3", 4, "bagMc.m3", "funM5", 7, "hitAc6"},
    {7, "hitAc6", 67, "basketMc1.things4", 5, "bagMc.m4", "funM6", 8, "hitAc7"},
    {8, "hitAc7", 68, "basketMc1.things5", 6, "bagMc.m5", "funM7", 9, "hitAc8"},
    {9, "hitAc8", 69, "basketMc1.things6", 7, "bagMc.m6", "funM8", 10, "hitAc9"},
    {10, "hitAc9", 70, "basketMc1.things7", 8, "bagMc.m7", "funM9", 11, "hitAc10"},
    {11, "hitAc10", 71, "basketMc1.things8", 9, "bagMc.m8", "funM10", 12, "hitAc11"},
    {12, "hitAc11", 72, "basketMc1.things9", 10, "bagMc.m9", "funM11", 13, "hitAc12"},
    {13, "hitAc12", 73, "basketMc1.things10", 11, "bagMc.m10", "funM12", 14, "hitAc13"},
    {14, "hitAc13", 74, "basketMc1.things11", 12, "bagMc.m11", "funM13", 15, "hitAc14"},
    {15, "hitAc14", 75, "basketMc1.things12", 13, "bagMc.m12", "funM14", 0, {}},
}};

// The guide's frames besides the products'.
enum GuideFrame {
  noGuide = 1,
  scanner = 3,
  bag = 4,
  bill = 16,
  billToCustomer = 17,
  customerHand = 18,
  cardReader = 19,
  cardInReader = 20,
  filledBag = 21,
};

// The drag cursor's frames besides the products'.
enum Carried { theBill = 76, theCard = 77, theCardOut = 78, theBag = 79 };

const Product* productCarriedAt(int carried) {
  for (const auto& product : products)
    if (product.carried == carried) return &product;
  return nullptr;
}

}  // namespace

CheckoutScene::CheckoutScene(const shell::GameShell& shell)
    : SceneScript(shell, shell::SceneLabel::page11, "arrMc") {}

void CheckoutScene::bind(rt::Library& library) {
  // The laser beeps while it runs; at its label "end" the beep stops and the bag's turn comes.
  shell::ClipCallback::sound([this] {
    if (kit().root().inScene(label())) play(Sfx::beepsound);
  }).bindTo(library, "CheckoutLaser", 2);
  shell::ClipCallback::stop().bindTo(library, "CheckoutLaser", 14);
  shell::ClipCallback::step(kit().step("conditioncheck", label(), [this] {
    audio().stop(shell::SoundSlot::watersoundChannel);
    conditioncheck();
  })).bindTo(library, "CheckoutLaser", 14);
  // The card goes through the reader with two swishes and waits there to be taken out.
  for (const int swish : {3, 11})
    shell::ClipCallback::sound([this] {
      play(Sfx::dressupsound);
    }).bindTo(library, "CardReader", swish);
  shell::ClipCallback::stopAndStep(step("funM18", &CheckoutScene::funM18))
      .bindTo(library, "CardReader", 17);
  shell::ClipCallback::stop().bindTo(library, "CardReader", 18);
  shell::ClipCallback::sound([this] {
    play(Sfx::scissorsound);
  }).bindTo(library, "PrintingBill", 3);
  shell::bindHiddenChildren(library, "CheckoutBag", 12, "m");
  kit().buttons().bindPanel(library, "CheckoutBubble", 1, "nextBtnMc1");
}

void CheckoutScene::enter(rt::Clip& root) {
  root.stop();
  kit().startMaskAnim();
  setX("ModelMc1", -700);
  setX("basketMc1", -700);
  hide("ZoomPanel");
  frame("ZoomPanel", 2);
  hide("drmMc2");
  audio().bg2soundChannel();
  after(500, "funM1", &CheckoutScene::funM1);
  listen(rt::events::press, "downfunM1", [this](rt::Event& e) { downfunM1(e); });
  listen(rt::events::release, "upfunM1", [this](rt::Event& e) { upfunM1(e); });
  listen(rt::events::move, "moveFunM1", [this](rt::Event& e) { moveFunM1(e); });
  menuButton("menuBut2", "menuBut2func");
  moreGamesButton("moregames2");
}

void CheckoutScene::funM1() {
  play(Sfx::iconsound);
  kit().slideX("ModelMc1", 130, 0);
  kit().slideX("basketMc1", 224, 0);
  after(500, "funM2", &CheckoutScene::funM2);
}

void CheckoutScene::funM2() {
  guide().enable(products[0].guideFrame, products[0].area);
}

void CheckoutScene::conditioncheck() {
  guide().show(bag);
}

void CheckoutScene::nextProduct(int bagged) {
  const auto& product = products[bagged - 1];
  guide().enable(product.nextGuideFrame, product.nextArea);
}

void CheckoutScene::funM14() {
  kit().slideX("basketMc1", -500, 0);
  frame("MachineMc.priceMc", 14);  // the total
  playFrom("MachineMc.billMc");
  after(300, "funM15", &CheckoutScene::funM15);
}

void CheckoutScene::funM15() {
  guide().enable(bill, "hitAc15");
}

void CheckoutScene::funM16() {
  frame("MachineMc.priceMc", 1);
  frame("ModelMc1", 1);
  after(500, "funM17", &CheckoutScene::funM17);
}

void CheckoutScene::funM17() {
  frame("ModelMc1", 2);  // she holds out her card
  guide().enable(customerHand, "hitAc17");
}

void CheckoutScene::funM18() {
  guide().enable(cardInReader, "hitAc19");
}

void CheckoutScene::funM19() {
  frame("ModelMc1", 1);
  guide().enable(filledBag, "hitAc20");
}

void CheckoutScene::funM20() {
  play(Sfx::panel2sound);
  frame("ZoomPanel", 1);
  show("ZoomPanel");
  kit().zoomIn("ZoomPanel", 0.5);
  kit().enable("ZoomPanel.giftcoinMc");
}

void CheckoutScene::funM21() {
  play(Sfx::bubblesound);
  kit().slideX("ModelMc1", 1040, 0);
  show("drmMc2");
  frame("drmMc2", 1);
  kit().zoomIn("drmMc2", 1);
}

void CheckoutScene::downfunM1(rt::Event& press) {
  auto* pressed = press.targetObject();
  if (!pressed) return;
  for (const auto& product : products) {
    if (!shell::Guide::isEnabled(pressed, product.area)) continue;
    carry(product.carried, scanner);
    hide(product.basketSlot);
    return;
  }
  if (shell::Guide::isEnabled(pressed, "hitAc15")) {
    carry(theBill, billToCustomer);
    hide("MachineMc.billMc");
  } else if (shell::Guide::isEnabled(pressed, "hitAc17")) {
    carry(theCard, cardReader);
    frame("ModelMc1", 1);
  } else if (shell::Guide::isEnabled(pressed, "hitAc19")) {
    carry(theCardOut, customerHand);
    frame("cardSwipe", "end");
  } else if (shell::Guide::isEnabled(pressed, "hitAc20")) {
    carry(theBag, customerHand);
    hide("bagMc");
  } else if (pressed->name() == "giftcoinMc" && pressed->buttonMode()) {
    play(Sfx::rollsound1);
    pressed->setButtonMode(false);
    pressed->setVisible(false);
    kit().zoomOut("ZoomPanel", 0.5);
    frame("ModelMc1", 6);
    after(300, "funM21", &CheckoutScene::funM21);
  } else {
    nextButton(pressed, "nextBtnMc1", shell::SceneLabel::page13);
  }
}

// The scan needs no release: passing the product over the scanner is enough, once per laser run.
void CheckoutScene::moveFunM1(rt::Event&) {
  const auto* product = productCarriedAt(kit().cursor().frame());
  const auto laser = clip("lasermc");
  if (!product || !laser || laser->currentFrame() != 1 || !kit().over("arrMc.hitAc2")) return;
  play(Sfx::rollsound);
  laser->gotoAndPlay(2);
  frame("MachineMc.priceMc", product->price);
  guide().show(noGuide);
}

void CheckoutScene::upfunM1(rt::Event&) {
  const int carried = kit().cursor().frame();
  if (const auto* product = productCarriedAt(carried)) {
    const auto laser = clip("lasermc");
    if (!laser || laser->currentLabel() != "end" || guide().frame() != bag ||
        !kit().over("arrMc.hitAc3"))
      return;
    play(Sfx::correctsound);
    release();
    laser->gotoAndStop(1);
    kit().flyIn(product->bagSlot, 2);
    const int bagged = static_cast<int>(product - products.data()) + 1;
    if (bagged == static_cast<int>(products.size())) {
      after(400, "funM14", &CheckoutScene::funM14);
    } else {
      kit().after(400,
                  kit().step(product->nextStep, label(), [this, bagged] { nextProduct(bagged); }));
    }
    return;
  }
  if (carried == theBill && kit().over("arrMc.hitAc16")) {
    release();
    frame("ModelMc1", 3);
    after(500, "funM16", &CheckoutScene::funM16);
  } else if (carried == theCard && kit().over("arrMc.hitAc18")) {
    release();
    playFrom("cardSwipe");
  } else if (carried == theCardOut && kit().over("arrMc.hitAc17")) {
    release();
    frame("ModelMc1", 4);
    after(500, "funM19", &CheckoutScene::funM19);
  } else if (carried == theBag && kit().over("arrMc.hitAc17")) {
    release();
    frame("ModelMc1", 5);
    after(500, "funM20", &CheckoutScene::funM20);
  }
}

}  // namespace level1
