// The gift machine and the vending machine as a child plays them.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "tests/level1/level1_player.h"

namespace level1::test {
namespace {

int count(const std::vector<std::string>& assets, std::string_view asset) {
  return static_cast<int>(std::count(assets.begin(), assets.end(), asset));
}

// A game on the map, then in `scene` with its customer arrived.
class MachineTest : public ::testing::Test {
 protected:
  void enter(const char* scene) {
    game.toMap();
    game.enter(scene);
    game.advance(1600);
    game.played();
  }
  void expectCarrying(int frame) {
    EXPECT_EQ(game.frame("dragMc"), frame);
    EXPECT_NE(game.x("dragMc"), 1800);
  }

  PlayedGame game;
};

TEST_F(MachineTest, TheGiftMachineDrawsOneOfSixToysAndHidesItInside) {
  std::set<int> drawn;
  game.toMap();
  // Each visit draws one toy, all six equally likely: forty visits see every one.
  for (int visit = 0; visit < 40 && drawn.size() < 6; ++visit) {
    game.enter("page13");
    const int prize = playGiftMachine(game);
    ASSERT_GE(prize, 1);
    ASSERT_LE(prize, 6);
    drawn.insert(prize);
    EXPECT_EQ(game.scene(), "page12");
  }
  EXPECT_EQ(drawn.size(), 6u);
}

TEST_F(MachineTest, TheDrawnToyLeavesTheMachineAndTheOthersStay) {
  enter("page13");
  hand(game, "arrMc1.hitBc1", "arrMc1.hitBc2", 600);
  game.tap("arrMc1.hitBc3");
  game.advance(1100);
  const int prize = game.frame("giftbox.cupMc");
  for (int toy = 1; toy <= 6; ++toy)
    EXPECT_EQ(game.visible("giftbox.thi" + std::to_string(toy)), toy != prize) << toy;
  game.press("arrMc1.hitBc4");
  EXPECT_EQ(game.frame("dragMc"), 80 + prize);
  EXPECT_FALSE(game.visible("giftbox.cupMc"));
  EXPECT_EQ(game.frame("giftbox.tms"), 1);
}

TEST_F(MachineTest, TheCoinAndTheToyStayOnTheFingerAwayFromTheirTargets) {
  enter("page13");
  game.press("arrMc1.hitBc1");
  game.moveTo(640, 600);
  game.release();
  expectCarrying(80);
  EXPECT_EQ(game.frame("coinMc"), 1);
  game.move("arrMc1.hitBc2");
  game.release();
  EXPECT_EQ(game.frame("dragMc"), 1);
  game.advance(600);
  game.tap("arrMc1.hitBc3");
  game.advance(1100);
  const int prize = game.frame("giftbox.cupMc");
  game.press("arrMc1.hitBc4");
  game.move("giftbox");
  game.release();
  expectCarrying(80 + prize);
  EXPECT_EQ(game.frame("ModelMc2"), 2);
}

TEST_F(MachineTest, TheHandleTurnsOnce) {
  enter("page13");
  hand(game, "arrMc1.hitBc1", "arrMc1.hitBc2", 600);
  const auto handle = game.middle("arrMc1.hitBc3");
  game.tap("arrMc1.hitBc3");
  EXPECT_EQ(game.frame("arrMc1"), 1);
  game.tapAt(handle);
  EXPECT_EQ(count(game.played(), "cut"), 1) << "one draw";
}

TEST_F(MachineTest, TheVendingMachineSellsTwiceThenLevelOneIsDone) {
  enter("page12");
  hand(game, "arrMc2.hitCc1", "arrMc2.hitCc2", 500);
  EXPECT_EQ(game.frame("drmMc4"), 2);
  EXPECT_EQ(count(game.played(), "bubble"), 0) << "the first prompt is silent";
  game.tap("coolBox.Mc1");
  EXPECT_EQ(game.frame("coolBox.chip1"), 2);
  EXPECT_EQ(game.frame("coolBox.chips"), 1);
  game.advance(1100);
  game.press("arrMc2.hitCc3");
  EXPECT_EQ(game.frame("dragMc"), 88);
  game.move("arrMc2.hitCc4");
  game.release();
  EXPECT_EQ(game.frame("ModelMc3"), 3);
  game.advance(3300);
  game.played();
  hand(game, "arrMc2.hitCc5", "arrMc2.hitCc2", 500);  // the second money, into the same slot
  EXPECT_EQ(game.frame("drmMc4"), 3);
  EXPECT_EQ(count(game.played(), "bubble"), 1) << "the second prompt speaks";
  game.tap("coolBox.Mc2");
  EXPECT_EQ(game.frame("coolBox.chips"), 2);
  game.advance(1100);
  game.press("arrMc2.hitCc6");
  EXPECT_EQ(game.frame("dragMc"), 89);
  game.move("arrMc2.hitCc4");  // to the same customer's hand
  game.release();
  EXPECT_EQ(game.flag("selectNo1"), 0);
  game.advance(500);
  EXPECT_EQ(game.flag("selectNo1"), 1) << "done from the step, before the next button";
  game.advance(1000);
  game.tap("drmMc5.nextBtnMc5");
  EXPECT_EQ(game.scene(), "menuPage") << "through the ad break";
  EXPECT_EQ(game.frame("iconMc1"), 3);
  EXPECT_EQ(game.frame("iconMc2"), 1);
}

TEST_F(MachineTest, EachSelectionButtonTakesOnePress) {
  enter("page12");
  hand(game, "arrMc2.hitCc1", "arrMc2.hitCc2", 500);
  const auto button = game.middle("coolBox.Mc1");
  game.tap("coolBox.Mc1");
  EXPECT_FALSE(game.get("coolBox.Mc1")["mouseEnabled"].get<bool>());
  EXPECT_EQ(game.frame("coolBox.Mc1"), 1);
  game.played();
  game.tapAt(button);
  EXPECT_EQ(count(game.played(), "cut"), 0);
}

TEST_F(MachineTest, LeavingTheVendingMachineAfterTheLastSaleKeepsLevelOneDone) {
  enter("page12");
  sell(game, "arrMc2.hitCc1", "coolBox.Mc1", "arrMc2.hitCc3");
  game.advance(2800);
  sell(game, "arrMc2.hitCc5", "coolBox.Mc2", "arrMc2.hitCc6");
  game.tap("menuBut4");
  EXPECT_EQ(game.scene(), "menuPage");
  EXPECT_EQ(game.flag("selectNo1"), 1);
  EXPECT_EQ(game.frame("iconMc2"), 1);
}

}  // namespace
}  // namespace level1::test
