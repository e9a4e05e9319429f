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

// A game on the map, then in `scene` once the customer has arrived and holds out what the
// guide's `firstArea` points at.
class MachineTest : public ::testing::Test {
 protected:
  void enter(const char* scene, const char* firstArea) {
    game.toMap();
    game.enter(scene);
    game.waitForButtonMode(firstArea);
    // Discards the sounds of the way in, so that a test's first count starts with its own actions.
    game.played();
  }
  void enterGiftMachine() { enter("page13", "arrMc1.hitBc1"); }
  void enterVending() { enter("page12", "arrMc2.hitCc1"); }
  // The frame tells what is carried: 80 is the customer's coin, 80 + n is toy n.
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
    // A number outside 1 to 6 ends the test here; in the set it could make up the size of six
    // while a toy was still missing.
    ASSERT_GE(prize, 1);
    ASSERT_LE(prize, 6);
    drawn.insert(prize);
    EXPECT_EQ(game.scene(), "page12");
  }
  EXPECT_EQ(drawn.size(), 6u);
}

// Plays the steps by hand instead of through playGiftMachine, which goes on to the next scene
// before the customer can be looked at.
TEST_F(MachineTest, TheCustomerHoldsTheToyThatWasDrawn) {
  game.toMap();
  for (int visit = 0; visit < 3; ++visit) {
    game.enter("page13");
    game.waitForButtonMode("arrMc1.hitBc1");
    hand(game, "arrMc1.hitBc1", "arrMc1.hitBc2", "arrMc1.hitBc3");
    game.tap("arrMc1.hitBc3");
    waitForPrize(game);
    // Read before the hand-over, because picking the toy up hides this clip.
    const int prize = game.frame("giftbox.cupMc");
    hand(game, "arrMc1.hitBc4", "arrMc1.hitBc5");
    EXPECT_EQ(game.frame("ModelMc2"), 3);
    EXPECT_EQ(game.frame("ModelMc2.heldMc"), prize) << "visit " << visit;
    // Goes back to the map from the middle of the scene, so each visit starts with a new entry and
    // a new draw.
    game.enter("menuPage");
  }
}

TEST_F(MachineTest, TheDrawnToyLeavesTheMachineAndTheOthersStay) {
  enterGiftMachine();
  hand(game, "arrMc1.hitBc1", "arrMc1.hitBc2", "arrMc1.hitBc3");
  game.tap("arrMc1.hitBc3");
  waitForPrize(game);
  const int prize = game.frame("giftbox.cupMc");
  // Exactly one of the six is hidden: with prize 4, thi4 is gone and the other five still show.
  for (int toy = 1; toy <= 6; ++toy)
    EXPECT_EQ(game.visible("giftbox.thi" + std::to_string(toy)), toy != prize) << toy;
  game.press("arrMc1.hitBc4");
  // Toys take frames 81 to 86, right after the coin's 80, so prize 4 is carried as frame 84.
  EXPECT_EQ(game.frame("dragMc"), 80 + prize);
  EXPECT_FALSE(game.visible("giftbox.cupMc"));
  EXPECT_EQ(game.frame("giftbox.tms"), 1);
}

TEST_F(MachineTest, TheCoinAndTheToyStayOnTheFingerAwayFromTheirTargets) {
  enterGiftMachine();
  game.press("arrMc1.hitBc1");
  game.moveTo({640, 600});
  game.release();
  expectCarrying(80);
  // The slot's coin has not moved on from its first frame, so the release in the open paid
  // nothing.
  EXPECT_EQ(game.frame("coinMc"), 1);
  game.move("arrMc1.hitBc2");
  game.release();
  EXPECT_EQ(game.frame("dragMc"), 1);
  game.waitForButtonMode("arrMc1.hitBc3");  // the handle, once the coin has gone in
  game.tap("arrMc1.hitBc3");
  waitForPrize(game);
  const int prize = game.frame("giftbox.cupMc");
  game.press("arrMc1.hitBc4");
  // The machine itself is no target for the toy; only the customer's hand at hitBc5 takes it.
  game.move("giftbox");
  game.release();
  expectCarrying(80 + prize);
  // Still her frame from before the hand-over; with the toy in her hand she would be on frame 3.
  EXPECT_EQ(game.frame("ModelMc2"), 2);
}

TEST_F(MachineTest, TheHandleTurnsOnce) {
  enterGiftMachine();
  hand(game, "arrMc1.hitBc1", "arrMc1.hitBc2", "arrMc1.hitBc3");
  // The place is kept before the first tap, since that tap sends the guide back to frame 1 and the
  // second tap must land on the same spot.
  const auto handle = game.middle("arrMc1.hitBc3");
  game.tap("arrMc1.hitBc3");
  EXPECT_EQ(game.frame("arrMc1"), 1);
  game.tapAt(handle);
  // Covers both taps, as nothing has read the sounds since the scene was entered: the first tap
  // gives the one cut, the second adds none.
  EXPECT_EQ(count(game.played(), "cut"), 1) << "one draw";
}

TEST_F(MachineTest, TheVendingMachineSellsTwiceThenLevelOneIsDone) {
  enterVending();
  hand(game, "arrMc2.hitCc1", "arrMc2.hitCc2", "coolBox.Mc1");
  EXPECT_EQ(game.frame("drmMc4"), 2);
  EXPECT_EQ(count(game.played(), "bubble"), 0) << "the first prompt is silent";
  game.tap("coolBox.Mc1");
  // Each button drives a clip of its own: the first moves chip1 and leaves chips on frame 1 until
  // the second button is pressed.
  EXPECT_EQ(game.frame("coolBox.chip1"), 2);
  EXPECT_EQ(game.frame("coolBox.chips"), 1);
  game.waitForButtonMode("arrMc2.hitCc3");  // the product that dropped out
  game.press("arrMc2.hitCc3");
  EXPECT_EQ(game.frame("dragMc"), 88);
  game.move("arrMc2.hitCc4");
  game.release();
  EXPECT_EQ(game.frame("ModelMc3"), 3);
  EXPECT_EQ(game.frame("ModelMc3.heldMc"), 1) << "he holds the juice";
  game.waitForButtonMode("arrMc2.hitCc5");  // her second money, after her thanks
  // Drops what was heard during the first sale, so the bubble counted below can only be the second
  // prompt.
  game.played();
  hand(game, "arrMc2.hitCc5", "arrMc2.hitCc2", "coolBox.Mc2");  // into the same slot
  EXPECT_EQ(game.frame("drmMc4"), 3);
  EXPECT_EQ(count(game.played(), "bubble"), 1) << "the second prompt speaks";
  game.tap("coolBox.Mc2");
  EXPECT_EQ(game.frame("coolBox.chips"), 2);
  game.waitForButtonMode("arrMc2.hitCc6");
  game.press("arrMc2.hitCc6");
  EXPECT_EQ(game.frame("dragMc"), 89);
  game.move("arrMc2.hitCc4");  // to the same customer's hand
  game.release();
  EXPECT_EQ(game.frame("ModelMc3.heldMc"), 2) << "and then the water";
  // The flag is still 0 after the last hand-over; it turns to 1 with the closing message, not with
  // the sale itself.
  EXPECT_EQ(game.flag("selectNo1"), Value(0.0));
  // Waits for the frame alone and not for the zoom, so that the flag is read before the next
  // button can be used.
  game.waitForFrame("drmMc5", 3);  // the closing message
  EXPECT_EQ(game.flag("selectNo1"), Value(1.0)) << "done from the step, before the next button";
  waitForLastBubble(game);
  game.tap("drmMc5.nextBtnMc5");
  EXPECT_EQ(game.scene(), "menuPage") << "through the ad break";
  EXPECT_EQ(game.frame("iconMc1"), 3);
  EXPECT_EQ(game.frame("iconMc2"), 1);
}

TEST_F(MachineTest, EachSelectionButtonTakesOnePress) {
  enterVending();
  hand(game, "arrMc2.hitCc1", "arrMc2.hitCc2", "coolBox.Mc1");
  // Taken while the button still accepts a press, so the second tap can go to the bare position
  // whatever the button's state.
  const Place button = game.middle("coolBox.Mc1");
  game.tap("coolBox.Mc1");
  EXPECT_FALSE(game.object("coolBox.Mc1").mouseEnabled);
  EXPECT_EQ(game.frame("coolBox.Mc1"), 1);
  // Clears the first press's sounds; a cut heard after this could only come from the second tap.
  game.played();
  game.tapAt(button);
  EXPECT_EQ(count(game.played(), "cut"), 0);
}

TEST_F(MachineTest, LeavingTheVendingMachineAfterTheLastSaleKeepsLevelOneDone) {
  enterVending();
  sell(game, "arrMc2.hitCc1", "coolBox.Mc1", "arrMc2.hitCc3");
  game.waitForButtonMode("arrMc2.hitCc5");
  sell(game, "arrMc2.hitCc5", "coolBox.Mc2", "arrMc2.hitCc6");
  // Stops at the message's frame and leaves by the menu button, so the level has to count as done
  // without its next button.
  game.waitForFrame("drmMc5", 3);  // the last step has run
  game.tap("menuBut4");
  EXPECT_EQ(game.scene(), "menuPage");
  EXPECT_EQ(game.flag("selectNo1"), Value(1.0));
  // Frame 1 is the open icon of level two; while locked it stands on frame 2.
  EXPECT_EQ(game.frame("iconMc2"), 1);
}

}  // namespace
}  // namespace level1::test
