#pragma once

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "tests/support/played_game.h"

namespace level1::test {

using app::test::Place;
using app::test::PlayedGame;
using app::test::Value;
using Caller = PlayedGame::Caller;

// The eleven purchases of the shopping scene, in the order they are asked for: the product on
// the shelf, whether it is on the second page, and the basket slot that shows it bought.
struct Purchase {
  const char* product;
  bool secondPage;
  const char* slot;
};
inline constexpr std::array<Purchase, 11> purchases{{
    {"purchaseBg.Mcc1.Obj2", false, "basketMc.things3"},
    {"purchaseBg.Mcc2.Objj6", true, "basketMc.things8"},
    {"purchaseBg.Mcc1.Obj9", false, "basketMc.things2"},
    {"purchaseBg.Mcc2.Objj2", true, "basketMc.things11"},
    {"purchaseBg.Mcc2.Objj11", true, "basketMc.things5"},
    {"purchaseBg.Mcc2.Objj4", true, "basketMc.things9"},
    {"purchaseBg.Mcc2.Objj9", true, "basketMc.things6"},
    {"purchaseBg.Mcc2.Objj13", true, "basketMc.things4"},
    {"purchaseBg.Mcc1.Obj8", false, "basketMc.things1"},
    {"purchaseBg.Mcc2.Objj1", true, "basketMc.things12"},
    {"purchaseBg.Mcc2.Objj7", true, "basketMc.things7"},
}};

// Waits until the request bubble asks for purchase `n` (1–11).
inline void waitForRequest(PlayedGame& game, int n, Caller caller = Caller::current()) {
  game.waitForFrame("drmMc", n + 1, PlayedGame::kWaitMs, caller);
}

// Waits until the message bubble has zoomed in with its closing message and next button.
inline void waitForClosingMessage(PlayedGame& game, Caller caller = Caller::current()) {
  game.waitForFrame("drmMc1", 3, PlayedGame::kWaitMs, caller);
  game.waitForZoomIn("drmMc1", 1, PlayedGame::kWaitMs, caller);
}

// Turns the shelf to the page that shows `purchase`'s product, and waits for the slide's end.
inline void turnShelfFor(PlayedGame& game, const Purchase& purchase) {
  const double wanted = purchase.secondPage ? -610 : 705;
  if (game.x("purchaseBg") == wanted) return;
  game.tap("bgArrow");
  game.waitForX("purchaseBg", wanted);
}

// Buys purchase `n` (1–11) once it is asked for, and waits for what follows it: the next request
// (after every third, once the message has come and gone), or the closing message.
inline void buy(PlayedGame& game, int n) {
  const auto& purchase = purchases[n - 1];
  turnShelfFor(game, purchase);
  game.drag(purchase.product, "basketMc.hit");
  EXPECT_TRUE(game.visible(purchase.slot)) << "purchase " << n;
  if (n < static_cast<int>(purchases.size())) {
    waitForRequest(game, n + 1);
  } else {
    waitForClosingMessage(game);
  }
}

// The shopping scene from its entry to its next button.
inline void playShopping(PlayedGame& game) {
  waitForRequest(game, 1);
  for (int n = 1; n <= static_cast<int>(purchases.size()); ++n)
    buy(game, n);
  game.tap("drmMc1.nextBtnMc");
}

// The checkout's twelve products: where each is picked up.
inline std::string pickUpArea(int product) {
  return "arrMc.hitAc" + std::to_string(product == 1 ? 1 : product + 2);
}

// What takes the next press once product `k` is in the bag: the next product, or after the
// last the bill in the till.
inline std::string afterBagging(int k) {
  return k < 12 ? pickUpArea(k + 1) : "arrMc.hitAc15";
}

// Takes product `k` out of the basket, scans it, bags it once the laser has ended, and waits
// until what follows can be picked up.
inline void checkOut(PlayedGame& game, int k) {
  game.press(pickUpArea(k));
  game.move("arrMc.hitAc2");  // the scan: the laser runs
  game.waitForLabel("lasermc", "end");
  game.move("arrMc.hitAc3");
  game.release();
  game.waitForButtonMode(afterBagging(k));
}

// Hands what is picked up at `from` over to `to`.
inline void hand(PlayedGame& game, const char* from, const char* to) {
  game.press(from);
  game.move(to);
  game.release();
}

// Hands it over, and waits until `next` takes a press: where the hand-over leads.
inline void hand(PlayedGame& game, const char* from, const char* to, const char* next) {
  hand(game, from, to);
  game.waitForButtonMode(next);
}

// The checkout once the customer has arrived, until the gift panel has zoomed in with its coin.
inline void checkOutEverything(PlayedGame& game) {
  for (int k = 1; k <= 12; ++k)
    checkOut(game, k);
  hand(game, "arrMc.hitAc15", "arrMc.hitAc16", "arrMc.hitAc17");  // the bill; she holds her card
  hand(game, "arrMc.hitAc17", "arrMc.hitAc18", "arrMc.hitAc19");  // her card through the reader
  hand(game, "arrMc.hitAc19", "arrMc.hitAc17", "arrMc.hitAc20");  // and back to her
  hand(game, "arrMc.hitAc20", "arrMc.hitAc17");                   // the bag
  game.waitForZoomIn("ZoomPanel");
}

// The checkout scene from its entry to its next button.
inline void playCheckout(PlayedGame& game) {
  game.waitForButtonMode(pickUpArea(1));  // the guide points at the first product
  checkOutEverything(game);
  game.tap("ZoomPanel.giftcoinMc");
  game.waitForZoomIn("drmMc2");  // the closing bubble
  game.tap("drmMc2.nextBtnMc1");
}

// Waits until the prize that the handle drew can be taken: the guide points at it.
inline void waitForPrize(PlayedGame& game, Caller caller = Caller::current()) {
  game.waitForButtonMode("arrMc1.hitBc4", true, PlayedGame::kWaitMs, caller);
}

// The gift machine from its entry to its next button; answers the prize drawn (1–6).
inline int playGiftMachine(PlayedGame& game) {
  game.waitForButtonMode("arrMc1.hitBc1");                        // the customer's coin
  hand(game, "arrMc1.hitBc1", "arrMc1.hitBc2", "arrMc1.hitBc3");  // into the slot; the handle
  game.tap("arrMc1.hitBc3");
  waitForPrize(game);
  const int prize = game.frame("giftbox.cupMc");
  hand(game, "arrMc1.hitBc4", "arrMc1.hitBc5");  // the prize to the customer
  game.waitForZoomIn("drmMc3");                  // the closing bubble
  game.tap("drmMc3.nextBtnMc2");
  return prize;
}

// One sale of the vending machine: the money into the slot, the button once it lights, the
// product to the customer once it can be taken.
inline void sell(PlayedGame& game, const char* money, const char* button, const char* product) {
  hand(game, money, "arrMc2.hitCc2", button);
  game.tap(button);
  game.waitForButtonMode(product);
  hand(game, product, "arrMc2.hitCc4");
}

// Waits until the customer's bubble has zoomed in with its closing message and next button.
inline void waitForLastBubble(PlayedGame& game, Caller caller = Caller::current()) {
  game.waitForFrame("drmMc5", 3, PlayedGame::kWaitMs, caller);
  game.waitForZoomIn("drmMc5", 1, PlayedGame::kWaitMs, caller);
}

// The vending machine from its entry to its next button.
inline void playVending(PlayedGame& game) {
  game.waitForButtonMode("arrMc2.hitCc1");  // the customer's first money
  sell(game, "arrMc2.hitCc1", "coolBox.Mc1", "arrMc2.hitCc3");
  game.waitForButtonMode("arrMc2.hitCc5");  // her second money, after her thanks
  sell(game, "arrMc2.hitCc5", "coolBox.Mc2", "arrMc2.hitCc6");
  waitForLastBubble(game);
  game.tap("drmMc5.nextBtnMc5");
}

}  // namespace level1::test
