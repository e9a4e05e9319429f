#include "scenes/level1/shopping_scene.h"

#include <array>
#include <string>
#include <string_view>

#include "shell/toolkit/clip_callback.h"
#include "shell/toolkit/clip_setups.h"
#include "shell/toolkit/scene_label.h"

namespace level1 {

namespace {

using shell::Sfx;

// The shelf strip's two stops: its first page showing, or its second.
constexpr double firstPage = 705;
constexpr double secondPage = -610;

// One purchase: the request bubble's frame that asks for it, the product on the shelf, the drag
// cursor's frame that carries it, the basket slot that shows it bought.
struct Purchase {
  int request;
  std::string_view product;
  int carried;
  std::string_view slot;
};

constexpr std::array<Purchase, 11> purchases{{
    {2, "purchaseBg.Mcc1.Obj2", 3, "basketMc.things3"},
    {3, "purchaseBg.Mcc2.Objj6", 19, "basketMc.things8"},
    {4, "purchaseBg.Mcc1.Obj9", 10, "basketMc.things2"},
    {5, "purchaseBg.Mcc2.Objj2", 15, "basketMc.things11"},
    {6, "purchaseBg.Mcc2.Objj11", 24, "basketMc.things5"},
    {7, "purchaseBg.Mcc2.Objj4", 17, "basketMc.things9"},
    {8, "purchaseBg.Mcc2.Objj9", 22, "basketMc.things6"},
    {9, "purchaseBg.Mcc2.Objj13", 26, "basketMc.things4"},
    {10, "purchaseBg.Mcc1.Obj8", 9, "basketMc.things1"},
    {11, "purchaseBg.Mcc2.Objj1", 14, "basketMc.things12"},
    {12, "purchaseBg.Mcc2.Objj7", 20, "basketMc.things7"},
}};

// The steps that show requests 1 to 11.
constexpr std::array<const char*, 11> requestSteps{"funB5",  "funB6",  "funB7",  "funB10",
                                                   "funB11", "funB12", "funB15", "funB16",
                                                   "funB17", "funB20", "funB21"};
// After purchases 3, 6 and 9: the message shows, then goes.
struct MessageSteps {
  const char* show;
  const char* hide;
};
constexpr std::array<MessageSteps, 3> messageSteps{
    {{"funB8", "funB9"}, {"funB13", "funB14"}, {"funB18", "funB19"}}};

// The shelf's products and the drag cursor's frames that carry them: Obj1–Obj12 of the first
// page are frames 2–13, Objj1–Objj14 of the second are frames 14–27.
constexpr int firstProductFrame = 2;
constexpr int lastProductFrame = 27;
constexpr int firstSecondPageFrame = 14;

struct ShelfProduct {
  std::string page;
  std::string name;
  std::string path() const { return "purchaseBg." + page + "." + name; }
};

ShelfProduct productCarriedAt(int carried) {
  if (carried < firstSecondPageFrame) return {"Mcc1", "Obj" + std::to_string(carried - 1)};
  return {"Mcc2", "Objj" + std::to_string(carried - 13)};
}

// The frame that carries the pressed product; 0 when it is none.
int carriedFrameOf(const rt::DisplayObject& pressed) {
  const auto* page = pressed.parent();
  for (int carried = firstProductFrame; page && carried <= lastProductFrame; ++carried) {
    const auto product = productCarriedAt(carried);
    if (pressed.name() == product.name && page->name() == product.page) return carried;
  }
  return 0;
}

// The purchase that the request bubble asks for at `frame`, or none.
const Purchase* requestedAt(int frame) {
  for (const auto& purchase : purchases)
    if (purchase.request == frame) return &purchase;
  return nullptr;
}

}  // namespace

ShoppingScene::ShoppingScene(const shell::GameShell& shell)
    : SceneScript(shell, shell::SceneLabel::page1) {}

void ShoppingScene::bind(rt::Library& library) {
  shell::bindHiddenChildren(library, "ShoppingBasket");
  // The basket's star burst chimes as it opens.
  shell::ClipCallback::sound([this] {
    play(Sfx::pointsound);
  }).bindTo(library, "ShoppingStarBurst", 3);
  kit().buttons().bindPanel(library, "ShoppingMessageBubble", 3, "nextBtnMc");
}

void ShoppingScene::enter(rt::Clip& root) {
  root.stop();
  kit().startMaskAnim();
  setX("ModelMc", -700);
  setX("basketMc", -700);
  for (const auto* hidden : {"menuBut1", "bgArrow", "moregames1"})
    hide(hidden);
  audio().bg2soundChannel();
  after(500, "funB1", &ShoppingScene::funB1);
  kit().enable("bgArrow");
  for (int carried = firstProductFrame; carried <= lastProductFrame; ++carried)
    kit().enable(productCarriedAt(carried).path());
  listen(rt::events::press, "purchaesdownFunc", [this](rt::Event& e) { purchaesdownFunc(e); });
  listen(rt::events::release, "purchaesupFunc", [this](rt::Event& e) { purchaesupFunc(e); });
  menuButton("menuBut1", "menuBut1func");
  moreGamesButton("moregames1");
}

void ShoppingScene::funB1() {
  play(Sfx::iconsound);
  kit().slideX("ModelMc", -89, 0);
  kit().slideX("basketMc", 234, 0);
  after(500, "funBs2", &ShoppingScene::funBs2);
}

void ShoppingScene::funBs2() {
  play(Sfx::cutsound);
  kit().zoomIn("moregames1", 1);
  kit().zoomIn("menuBut1", 1);
  after(500, "funB3", &ShoppingScene::funB3);
}

void ShoppingScene::funB3() {
  play(Sfx::panel2sound);
  frame("drmMc", 14);  // the opening message
  kit().zoomIn("drmMc", 1);
  after(3400, "funB4", &ShoppingScene::funB4);
}

void ShoppingScene::funB4() {
  kit().zoomOut("drmMc", 1);
  after(400, "funB2", &ShoppingScene::funB2);
}

void ShoppingScene::funB2() {
  play(Sfx::panel2sound);
  kit().zoomIn("bgArrow", 1);
  kit().after(500, kit().step(requestSteps[0], label(), [this] { request(1); }));
}

// funB5, funB6, ...: the request bubble asks for purchase `purchase` (1–11).
void ShoppingScene::request(int purchase) {
  play(Sfx::panel2sound);
  frame("drmMc1", 1);
  frame("drmMc", purchases[purchase - 1].request);
  kit().zoomIn("drmMc", 1);
}

// 600 ms after a purchase: the next request; after every third, the message comes first and
// goes; after the last, the closing message.
void ShoppingScene::afterPurchase(int purchase) {
  if (purchase == static_cast<int>(purchases.size())) {
    after(600, "funB22", &ShoppingScene::funB22);
    return;
  }
  const auto next =
      kit().step(requestSteps[purchase], label(), [this, purchase] { request(purchase + 1); });
  if (purchase % 3 != 0) {
    kit().after(600, next);
    return;
  }
  const auto& message = messageSteps[purchase / 3 - 1];
  const auto hideMessage = kit().step(message.hide, label(), [this, next] {
    kit().zoomOut("drmMc1", 1);
    kit().after(500, next);
  });
  kit().after(600, kit().step(message.show, label(), [this, hideMessage] {
    play(Sfx::panel2sound);
    frame("drmMc1", 2);
    kit().zoomIn("drmMc1", 1);
    kit().after(2600, hideMessage);
  }));
}

void ShoppingScene::funB22() {
  play(Sfx::panel2sound);
  frame("drmMc1", 3);  // the closing message, its next button live
  kit().zoomIn("drmMc1", 1);
}

void ShoppingScene::purchaesdownFunc(rt::Event& press) {
  auto* pressed = press.targetObject();
  if (!pressed) return;
  if (pressed->name() == "bgArrow" && pressed->buttonMode()) {
    // The arrow turns the shelf to its other page, from wherever it is now.
    const auto arrow = clip("bgArrow");
    if (arrow && arrow->currentFrame() == 1) {
      arrow->gotoAndStop(2);
      kit().slideX("purchaseBg", secondPage, 0);
    } else if (arrow && arrow->currentFrame() == 2) {
      arrow->gotoAndStop(1);
      kit().slideX("purchaseBg", firstPage, 0);
    }
    return;
  }
  if (const int carried = carriedFrameOf(*pressed)) {
    carry(carried);
    if (auto* product = pressed->asClip()) product->gotoAndStop(2);
    return;
  }
  nextButton(pressed, "nextBtnMc", shell::SceneLabel::page11);
}

void ShoppingScene::purchaesupFunc(rt::Event&) {
  const int carried = kit().cursor().frame();
  if (carried < firstProductFrame || carried > lastProductFrame) return;
  const auto product = clip(productCarriedAt(carried).path());
  if (!kit().over("basketMc.hit")) {
    kit().drop();
    if (product) product->gotoAndStop(1);
    return;
  }
  const auto bubble = clip("drmMc");
  const Purchase* wanted = bubble ? requestedAt(bubble->currentFrame()) : nullptr;
  if (!wanted || wanted->carried != carried) {
    play(Sfx::wrongsound);
    playFrom("basketMc.wrongAnim");
    kit().drop();
    if (product) product->gotoAndStop(1);
    return;
  }
  play(Sfx::winnersound);
  kit().drop();
  if (product) product->setMouseEnabled(false);  // bought: it stays taken
  playFrom("basketMc.stareff");
  kit().flyIn(wanted->slot, 2);
  kit().zoomOut("drmMc", 1);
  afterPurchase(static_cast<int>(wanted - purchases.data()) + 1);
}

}  // namespace level1
