// The shopping scene as a child plays it: products dragged from the two-page shelf into the
// basket, the wanted one bought, any other refused.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/level1/level1_player.h"

namespace level1::test {
namespace {

bool contains(const std::vector<std::string>& assets, std::string_view asset) {
  return std::find(assets.begin(), assets.end(), asset) != assets.end();
}

class ShoppingTest : public ::testing::Test {
 protected:
  ShoppingTest() {
    game.toMap();
    game.tap("iconMc1");
    EXPECT_EQ(game.scene(), "page1");
  }

  // Drops `product` on the basket and expects it refused: the refusal plays, and the product is
  // back on its shelf, ready to be taken again.
  void expectRefused(const char* product) {
    game.played();
    game.drag(product, "basketMc.hit");
    const auto played = game.played();
    EXPECT_TRUE(contains(played, "wrong")) << product;
    EXPECT_FALSE(contains(played, "winner")) << product;
    EXPECT_TRUE(game.playing("basketMc.wrongAnim")) << product;
    EXPECT_EQ(game.frame(product), 1) << product;
    EXPECT_TRUE(game.object(product).mouseEnabled) << product;
    EXPECT_EQ(game.frame("dragMc"), 1);
    EXPECT_TRUE(game.pointerVisible());
  }

  PlayedGame game;
};

TEST_F(ShoppingTest, ElevenPurchasesInTheirOrderLeadToTheCheckout) {
  waitForRequest(game, 1);
  game.played();
  const int last = static_cast<int>(purchases.size());
  for (int n = 1; n <= last; ++n) {
    EXPECT_EQ(game.frame("drmMc"), n + 1) << "request " << n;
    const auto& purchase = purchases[n - 1];
    turnShelfFor(game, purchase);
    game.drag(purchase.product, "basketMc.hit");
    EXPECT_TRUE(contains(game.played(), "winner")) << "purchase " << n;
    EXPECT_TRUE(game.playing("basketMc.stareff"));
    EXPECT_TRUE(game.visible(purchase.slot));
    EXPECT_EQ(game.frame(purchase.product), 2) << "a bought product stays taken";
    if (n % 3 == 0) {  // the message comes and goes
      game.waitForFrame("drmMc1", 2);
      game.waitForFrame("drmMc1", 1);
    }
    if (n < last) waitForRequest(game, n + 1);
  }
  EXPECT_FALSE(game.visible("basketMc.things10")) << "the bread is never asked for";
  waitForClosingMessage(game);
  game.tap("drmMc1.nextBtnMc");
  EXPECT_EQ(game.scene(), "page11");
}

TEST_F(ShoppingTest, TheOpeningPlaysItsStepsInTime) {
  game.advance(400);
  EXPECT_EQ(game.x("ModelMc"), -700);
  EXPECT_FALSE(game.visible("menuBut1"));
  EXPECT_FALSE(game.visible("bgArrow"));
  game.advance(1700);  // 2.1 s: both have arrived, the buttons are in
  EXPECT_EQ(game.x("ModelMc"), -89);
  EXPECT_EQ(game.x("basketMc"), 234);
  EXPECT_TRUE(game.visible("menuBut1"));
  EXPECT_TRUE(game.visible("moregames1"));
  EXPECT_EQ(game.frame("drmMc"), 14);
  game.advance(3100);  // 5.2 s: the message has gone, the arrow comes at 5.3 s
  EXPECT_FALSE(game.visible("bgArrow"));
  game.advance(200);
  EXPECT_TRUE(game.visible("bgArrow"));
  EXPECT_EQ(game.frame("drmMc"), 14);
  game.advance(500);  // 5.9 s
  EXPECT_EQ(game.frame("drmMc"), 2);
}

TEST_F(ShoppingTest, WhatIsNotAskedForIsRefused) {
  game.waitForFrame("drmMc", 14);       // the opening message
  expectRefused(purchases[0].product);  // before request 1
  waitForRequest(game, 1);
  expectRefused("purchaseBg.Mcc1.Obj1");  // another product than the one asked for
  for (int n = 1; n <= 3; ++n)
    buy(game, n);
  turnShelfFor(game, purchases[3]);
  game.drag(purchases[3].product, "basketMc.hit");
  game.advance(300);  // for 600 ms after a purchase the old request still shows
  ASSERT_EQ(game.frame("drmMc"), 5);
  expectRefused(purchases[4].product);
  waitForRequest(game, 5);
  for (int tries = 0; tries < 2; ++tries)
    expectRefused("purchaseBg.Mcc2.Objj3");  // the ice cream is never asked for
}

TEST_F(ShoppingTest, AProductLetGoOutsideTheBasketGoesBackSilently) {
  waitForRequest(game, 1);
  game.played();
  game.press(purchases[0].product);
  EXPECT_EQ(game.frame("dragMc"), 3);
  EXPECT_EQ(game.frame(purchases[0].product), 2);
  EXPECT_FALSE(game.pointerVisible());
  game.moveTo({640, 360});
  game.release();
  EXPECT_EQ(game.frame("dragMc"), 1);
  EXPECT_EQ(game.x("dragMc"), 1900);
  EXPECT_TRUE(game.pointerVisible());
  EXPECT_EQ(game.frame(purchases[0].product), 1);
  for (const auto& asset : game.played())
    EXPECT_EQ(asset, "btn") << "only the pick-up sounds";
}

TEST_F(ShoppingTest, ABoughtProductCannotBeTakenAgain) {
  waitForRequest(game, 1);
  game.drag(purchases[0].product, "basketMc.hit");
  EXPECT_NE(game.press(purchases[0].product), purchases[0].product);
  EXPECT_EQ(game.frame("dragMc"), 1);
  game.release();
  EXPECT_EQ(game.frame(purchases[0].product), 2);
}

TEST_F(ShoppingTest, TheArrowTurnsTheShelfFromWhereverItIs) {
  game.waitForZoomIn("bgArrow");
  game.tap("bgArrow");
  EXPECT_EQ(game.frame("bgArrow"), 2);
  game.advance(300);
  const double between = game.x("purchaseBg");
  EXPECT_LT(between, 705);
  EXPECT_GT(between, -610);
  game.tap("bgArrow");  // back, from where it is now
  EXPECT_EQ(game.frame("bgArrow"), 1);
  game.advance(34);
  EXPECT_GT(game.x("purchaseBg"), between - 1) << "it turns back at once";
  game.waitForX("purchaseBg", 705, 1100);  // a slide takes a second
  game.tap("bgArrow");
  game.waitForX("purchaseBg", -610, 1100);
}

}  // namespace
}  // namespace level1::test
