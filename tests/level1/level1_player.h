#pragma once

#include <array>
#include <string>

#include "tests/support/played_game.h"

namespace level1::test {

using app::test::PlayedGame;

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

// When request 1 shows, counted from the scene's entry.
inline constexpr int firstRequestMs = 5800;

// Turns the shelf to the page that shows `purchase`'s product.
inline void turnShelfFor(PlayedGame& game, const Purchase& purchase) {
  const double wanted = purchase.secondPage ? -610 : 705;
  if (game.x("purchaseBg") == wanted) return;
  game.tap("bgArrow");
  game.advance(1100);
}

// Buys purchase `n` (1–11) once it is asked for, and waits for what follows it.
inline void buy(PlayedGame& game, int n) {
  const auto& purchase = purchases[n - 1];
  turnShelfFor(game, purchase);
  game.drag(purchase.product, "basketMc.hit");
  EXPECT_TRUE(game.visible(purchase.slot)) << "purchase " << n;
  game.advance(n % 3 == 0 ? 3800 : 700);  // after every third, the message comes and goes
}

// The shopping scene from its entry to its next button.
inline void playShopping(PlayedGame& game) {
  game.advance(firstRequestMs + 200);
  for (int n = 1; n <= static_cast<int>(purchases.size()); ++n)
    buy(game, n);
  EXPECT_EQ(game.frame("drmMc1"), 3);
  game.tap("drmMc1.nextBtnMc");
}

// The checkout's twelve products: where each is picked up, its basket and bag slots.
inline std::string pickUpArea(int product) {
  return "arrMc.hitAc" + std::to_string(product == 1 ? 1 : product + 2);
}

// Takes product `k` out of the basket, scans it and bags it.
inline void checkOut(PlayedGame& game, int k) {
  game.press(pickUpArea(k));
  game.move("arrMc.hitAc2");  // the scan: the laser runs
  game.advance(600);          // until its end
  game.move("arrMc.hitAc3");
  game.release();
  game.advance(500);
}

// Hands what was picked up at `from` over to `to`, and waits `ms`.
inline void hand(PlayedGame& game, const char* from, const char* to, int ms) {
  game.press(from);
  game.move(to);
  game.release();
  game.advance(ms);
}

// The checkout once the customer has arrived, until the gift coin shows.
inline void checkOutEverything(PlayedGame& game) {
  for (int k = 1; k <= 12; ++k)
    checkOut(game, k);
  game.advance(400);
  hand(game, "arrMc.hitAc15", "arrMc.hitAc16", 1100);  // the bill to the customer
  hand(game, "arrMc.hitAc17", "arrMc.hitAc18", 1000);  // her card into the reader
  hand(game, "arrMc.hitAc19", "arrMc.hitAc17", 600);   // and back to her
  hand(game, "arrMc.hitAc20", "arrMc.hitAc17", 1100);  // the bag
}

// The checkout scene from its entry to its next button.
inline void playCheckout(PlayedGame& game) {
  game.advance(1600);
  checkOutEverything(game);
  game.tap("ZoomPanel.giftcoinMc");
  game.advance(1400);
  game.tap("drmMc2.nextBtnMc1");
}

// The gift machine from its entry to its next button; answers the prize drawn (1–6).
inline int playGiftMachine(PlayedGame& game) {
  game.advance(1600);
  hand(game, "arrMc1.hitBc1", "arrMc1.hitBc2", 600);  // the coin into the slot
  game.tap("arrMc1.hitBc3");                          // the handle
  game.advance(1100);
  const int prize = game.frame("giftbox.cupMc");
  hand(game, "arrMc1.hitBc4", "arrMc1.hitBc5", 1600);  // the prize to the customer
  game.tap("drmMc3.nextBtnMc2");
  return prize;
}

// One sale of the vending machine: the money into the slot, the lit button, the product to
// the customer.
inline void sell(PlayedGame& game, const char* money, const char* button, const char* product) {
  hand(game, money, "arrMc2.hitCc2", 500);
  game.tap(button);
  game.advance(1100);
  hand(game, product, "arrMc2.hitCc4", 500);
}

// The vending machine from its entry to its next button.
inline void playVending(PlayedGame& game) {
  game.advance(1600);
  sell(game, "arrMc2.hitCc1", "coolBox.Mc1", "arrMc2.hitCc3");
  game.advance(2800);  // the customer's thanks
  sell(game, "arrMc2.hitCc5", "coolBox.Mc2", "arrMc2.hitCc6");
  game.advance(1100);
  game.tap("drmMc5.nextBtnMc5");
}

}  // namespace level1::test
