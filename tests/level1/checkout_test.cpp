// The checkout as a child plays it: every product out of the basket, over the scanner and into
// the bag; the bill, the card and the bag to the customer; the gift coin. Nothing can go wrong:
// what is let go anywhere but on its target stays on the finger.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "app/headless_game.h"
#include "runtime/render/canvas.h"
#include "tests/level1/level1_player.h"

namespace level1::test {
namespace {

int count(const std::vector<std::string>& names, std::string_view name) {
  return static_cast<int>(std::count(names.begin(), names.end(), name));
}

bool contains(const std::vector<std::string>& names, std::string_view name) {
  return count(names, name) > 0;
}

class CheckoutTest : public ::testing::Test {
 protected:
  CheckoutTest() {
    game.toMap();
    game.enter("page11");
    game.waitForButtonMode(pickUpArea(1));  // the guide points at the first product
    game.played();
  }

  // Still carrying `frame`, the cursor following the finger.
  void expectCarrying(int frame) {
    EXPECT_EQ(game.frame("dragMc"), frame);
    EXPECT_NE(game.x("dragMc"), 1800);
    EXPECT_FALSE(game.pointerVisible());
  }

  PlayedGame game;
};

TEST_F(CheckoutTest, TwelveProductsTheBillTheCardAndTheBagLeadToTheGiftMachine) {
  for (int k = 1; k <= 12; ++k) {
    game.press(pickUpArea(k));
    EXPECT_EQ(game.frame("dragMc"), 63 + k);
    EXPECT_FALSE(game.visible("basketMc1.things" + std::to_string(k))) << "gone at pick-up";
    game.move("arrMc.hitAc2");
    EXPECT_EQ(game.frame("MachineMc.priceMc"), k + 1) << "the price of product " << k;
    game.waitForLabel("lasermc", "end");
    EXPECT_EQ(game.frame("arrMc"), 4);
    game.move("arrMc.hitAc3");
    game.release();
    EXPECT_EQ(game.frame("dragMc"), 1);
    EXPECT_TRUE(game.visible("bagMc.m" + std::to_string(k)));
    EXPECT_EQ(game.frame("MachineMc.priceMc"), k + 1) << "until the next scan";
    game.waitForButtonMode(afterBagging(k));
  }
  const auto played = game.played();
  EXPECT_EQ(count(played, "correct"), 12);
  EXPECT_EQ(count(played, "beep"), 12);
  EXPECT_EQ(game.frame("MachineMc.priceMc"), 14) << "the total";

  hand(game, "arrMc.hitAc15", "arrMc.hitAc16");
  game.advance(400);
  EXPECT_EQ(game.frame("ModelMc1"), 3) << "she holds the bill";
  EXPECT_EQ(game.frame("MachineMc.priceMc"), 14);
  game.advance(200);
  EXPECT_EQ(game.frame("MachineMc.priceMc"), 1) << "cleared 500 ms after the bill";
  game.waitForX("basketMc1", -500);  // the empty basket goes
  game.waitForFrame("ModelMc1", 2);  // she holds out her card
  hand(game, "arrMc.hitAc17", "arrMc.hitAc18", "arrMc.hitAc19");
  EXPECT_EQ(count(game.played(), "dreeupsud1"), 2) << "the card swishes twice in the reader";
  hand(game, "arrMc.hitAc19", "arrMc.hitAc17", "arrMc.hitAc20");
  EXPECT_EQ(game.label("cardSwipe"), "end");
  hand(game, "arrMc.hitAc20", "arrMc.hitAc17");
  game.waitForZoomIn("ZoomPanel");
  EXPECT_EQ(game.frame("ModelMc1"), 5) << "she has the bag";
  EXPECT_FALSE(game.visible("bagMc"));

  game.tap("ZoomPanel.giftcoinMc");
  EXPECT_EQ(game.frame("ModelMc1"), 6);
  game.waitForX("ModelMc1", 1040);  // she walks off
  EXPECT_TRUE(game.visible("drmMc2"));
  game.waitForZoomIn("drmMc2");
  game.tap("drmMc2.nextBtnMc1");
  EXPECT_EQ(game.scene(), "page13");
}

TEST_F(CheckoutTest, BeforeTheScanAndUntilTheLaserEndsTheBagRefusesTheProduct) {
  game.press(pickUpArea(1));
  game.moveTo({game.x("bagMc"), 140});  // over the top, away from the scanner
  game.move("bagMc");
  game.release();
  expectCarrying(64);  // not scanned: it stays on the finger, even over the bag
  EXPECT_TRUE(game.visible("bagMc"));
  EXPECT_FALSE(game.visible("bagMc.m1"));

  game.move("arrMc.hitAc2");
  ASSERT_TRUE(game.playing("lasermc"));
  game.move("bagMc");
  game.release();
  expectCarrying(64);  // the laser still runs
  EXPECT_FALSE(game.visible("bagMc.m1"));

  game.waitForLabel("lasermc", "end");
  game.move("arrMc.hitAc3");
  game.release();
  EXPECT_EQ(game.frame("dragMc"), 1);
  EXPECT_TRUE(game.visible("bagMc.m1"));
}

TEST_F(CheckoutTest, ASecondPassOverTheScannerWhileTheLaserRunsDoesNothing) {
  game.press(pickUpArea(1));
  const Place scanner = game.middle("arrMc.hitAc2");
  game.moveTo(scanner);
  game.advance(100);
  const int laserFrame = game.frame("lasermc");
  game.moveTo({640, 120});
  game.moveTo(scanner);
  EXPECT_GE(game.frame("lasermc"), laserFrame) << "not started again";
  const auto played = game.played();
  EXPECT_EQ(count(played, "btn"), 2) << "the pick-up and one scan";
  EXPECT_EQ(count(played, "beep"), 1);
}

TEST_F(CheckoutTest, TurningTheEffectsOffStopsTheBeep) {
  game.press(pickUpArea(1));
  game.move("arrMc.hitAc2");
  game.release();
  ASSERT_TRUE(game.playing("lasermc"));
  EXPECT_TRUE(contains(game.sounds().playing, "watersoundChannel"));

  game.tap("snd_mc1.snd1_mc1");
  const app::test::SoundReport report = game.sounds();
  EXPECT_TRUE(std::any_of(report.events.begin(), report.events.end(), [](const auto& event) {
    return event.op == "stop" && event.slot == "watersoundChannel";
  }));
  EXPECT_FALSE(contains(report.playing, "watersoundChannel"));
}

TEST_F(CheckoutTest, LeavingMidScanStopsTheBeep) {
  game.press(pickUpArea(1));
  game.move("arrMc.hitAc2");
  ASSERT_TRUE(contains(game.sounds().playing, "watersoundChannel")) << "the beep runs";
  game.move("menuBut2");
  game.release();
  game.tap("menuBut2");
  ASSERT_EQ(game.scene(), "menuPage");
  EXPECT_FALSE(contains(game.sounds().playing, "watersoundChannel"));
  game.tap("iconMc1");  // into the next scene: still quiet
  game.advance(3000);
  EXPECT_FALSE(contains(game.sounds().playing, "watersoundChannel"));
}

// The screen's pixels inside the boxes of `paths`, drawn as the player sees them.
std::vector<std::uint32_t> pixelsOver(PlayedGame& game, const std::vector<const char*>& paths) {
  rt::Canvas canvas(1280, 720);
  game.game().platform().renderer().render(game.game().runtime().stage(), canvas);
  std::vector<std::uint32_t> pixels;
  for (const char* path : paths) {
    const auto box = *game.object(path).bounds;
    for (int y = static_cast<int>(box.top); y < static_cast<int>(box.bottom); ++y) {
      const auto* row = reinterpret_cast<const std::uint32_t*>(canvas.data() + y * canvas.stride());
      pixels.insert(pixels.end(), row + static_cast<int>(box.left),
                    row + static_cast<int>(box.right));
    }
  }
  return pixels;
}

// Where the customer ends and where her bubble stands, the sound buttons and the more-games
// button stay whole to see and free to press: without her and the bubble they look the same.
TEST_F(CheckoutTest, AtTheEndTheCustomerAndHerBubbleStayClearOfTheTopRightButtons) {
  checkOutEverything(game);
  game.tap("ZoomPanel.giftcoinMc");
  game.waitForZoomIn("drmMc2");
  game.waitForX("ModelMc1", 1040);
  const std::vector<const char*> buttons{"snd_mc", "snd_mc1", "moregames2"};
  for (const char* button : buttons) {
    EXPECT_EQ(game.press(button).rfind(button, 0), 0u) << "a press there lands on " << button;
    game.release();
  }
  const auto withThem = pixelsOver(game, buttons);
  const auto& root = game.game().shell().kit()->root();
  for (const char* figure : {"ModelMc1", "drmMc2"})
    root.find(figure)->setVisible(false);
  EXPECT_EQ(withThem, pixelsOver(game, buttons));
}

TEST_F(CheckoutTest, TheGiftCoinIsTakenOnce) {
  checkOutEverything(game);
  const auto coin = game.middle("ZoomPanel.giftcoinMc");
  game.tap("ZoomPanel.giftcoinMc");
  game.played();
  game.tapAt(coin);
  EXPECT_EQ(count(game.played(), "btn"), 0) << "a second tap finds no coin";
  EXPECT_FALSE(game.buttonMode("ZoomPanel.giftcoinMc"));
}

}  // namespace
}  // namespace level1::test
