// What every phase of the kitchen shares: the cook's praise after every third accepted drop,
// the stirring stroke, the two ways a thing let go elsewhere comes back or stays on the finger.
#include <gtest/gtest.h>

#include "tests/cooking/kitchen_player.h"

namespace cooking::test {
namespace {

class SharedTest : public ::testing::Test {
 protected:
  // One move of the finger, in one step: what a stroke counts.
  void moveOnce(Place place) {
    game.raw(R"({"cmd":"move","x":)" + std::to_string(place.x) + R"(,"y":)" +
             std::to_string(place.y) + "}");
  }

  SharedTest() { intoTheKitchen(game); }

  // Whether the cook cheers now.
  bool praised() { return game.frame("drmS") == 2 && game.frame("Model1") == 2; }

  // Through the pot and the start of the bowls, up to the first stroke: the tool on the finger.
  void toTheFirstStroke() {
    playPot(game);
    carry(game, 14, item(7));
    carry(game, 15, zone(16));
    carry(game, 17, zone(18));
    game.waitForFrame("dragMc", 102);
  }

  PlayedGame game;
};

TEST_F(SharedTest, ThePraiseComesAfterEveryThirdAcceptedDropForAWhile) {
  carry(game, 1, item(3));
  take(game, 2);  // let go elsewhere: put back, it counts nothing
  game.moveTo({640, 250});
  game.release();
  carry(game, 2, zone(3));
  EXPECT_FALSE(praised());
  game.played();
  carry(game, 4, zone(3));  // the third accepted drop
  EXPECT_TRUE(praised());
  EXPECT_TRUE(contains(game.played(), "bubble"));
  game.advance(2600);
  EXPECT_TRUE(praised());
  game.advance(200);
  EXPECT_FALSE(praised()) << "2.7 s";
  EXPECT_EQ(game.flag("countW"), Value(0.0));
}

TEST_F(SharedTest, ThePraiseCountsAcrossThePhasesAndNotTapsOrStrokes) {
  playPot(game);  // eight drops and three taps: two counted since the last praise
  EXPECT_EQ(game.flag("countW"), Value(2.0));
  carry(game, 14, item(7));  // the bowls' first drop is the ninth
  EXPECT_TRUE(praised());
  carry(game, 15, zone(16));
  carry(game, 17, zone(18));
  EXPECT_EQ(game.flag("countW"), Value(2.0));
  stir(game);
  EXPECT_EQ(game.flag("countW"), Value(2.0)) << "a stroke counts nothing";
}

TEST_F(SharedTest, AStrokeNeedsAPressTheStartZoneTheEndZoneAndOneMoreMove) {
  toTheFirstStroke();
  EXPECT_TRUE(game.pointerVisible()) << "the tool in the hand leaves the pointer shown";
  const Place start = game.middle("dragarr1.arrowhit1");
  const Place end = game.middle("dragarr1.arrowhit4");
  // Without a press first, passing over both zones stirs nothing.
  moveOnce(start);
  moveOnce(end);
  moveOnce({end.x + 2, end.y + 2});
  EXPECT_EQ(game.flag("starthit2"), Value(0.0));
  // Armed, but entering the end zone first does not count.
  game.tapAt(end);
  EXPECT_EQ(game.flag("drawing2"), Value(true));
  moveOnce({end.x + 2, end.y});
  moveOnce({end.x, end.y + 2});
  EXPECT_EQ(game.frame("dragMc"), 102);
  EXPECT_EQ(game.flag("starthit2"), Value(0.0));
  // A release on the way starts it again from the start zone; the arming stays.
  moveOnce(start);
  EXPECT_EQ(game.flag("starthit2"), Value(1.0));
  game.release();
  EXPECT_EQ(game.flag("starthit2"), Value(0.0));
  EXPECT_EQ(game.flag("drawing2"), Value(true));
  moveOnce({start.x + 2, start.y});
  EXPECT_EQ(game.flag("starthit2"), Value(1.0));
  moveOnce(end);
  EXPECT_EQ(game.flag("starthit2"), Value(2.0)) << "the end zone reached";
  EXPECT_EQ(game.frame("dragMc"), 102);
  game.played();
  moveOnce({end.x + 2, end.y + 2});  // one more move inside it
  EXPECT_EQ(game.frame("dragMc"), 1) << "the tool is let go";
  EXPECT_EQ(game.label(item(5)), "a1") << "the bowl stirs";
  EXPECT_EQ(game.frame("dragarr1"), 1);
  EXPECT_EQ(game.flag("starthit2"), Value(0.0));
  EXPECT_EQ(game.flag("drawing2"), Value(false));
  EXPECT_TRUE(contains(game.played(), "btn"));
  game.waitForButtonMode(zone(19));  // funT24 at the end of the stirring
}

// In the bowls phase a tool back from stirring stays on the finger until it is over its rest,
// where the first turn's puts it back into the bowl.
TEST_F(SharedTest, SomeThingsGoBackAndSomeStayOnTheFinger) {
  toTheFirstStroke();
  stir(game);
  take(game, 19);  // turn 1's tool back: put back into the bowl when let go elsewhere
  game.moveTo({640, 250});
  game.release();
  EXPECT_EQ(game.frame("dragMc"), 1);
  EXPECT_EQ(game.label(item(5)), "end");
  carry(game, 19, item(7));
  carry(game, 20, zone(21));
  carry(game, 22, zone(23));
  carry(game, 24, zone(16));
  stir(game);
  take(game, 25);  // turn 2's tool back: it stays on the finger
  game.moveTo({640, 250});
  game.release();
  EXPECT_EQ(game.frame("dragMc"), 108);
  game.move(item(7));
  game.release();
  EXPECT_EQ(game.frame("dragMc"), 1);
  EXPECT_EQ(game.frame(item(7)), 1) << "on its rest";
}

// The first pan: an ingredient let go away from the pan is there again and starts no cooking.
TEST_F(SharedTest, AnIngredientLetGoAwayFromThePanIsThereAgain) {
  playPot(game);
  playBowls(game);
  tapZone(game, 36);
  tapZone(game, 37);
  take(game, 38);
  EXPECT_FALSE(game.visible(item(20)));
  game.moveTo({640, 250});
  game.release();
  EXPECT_TRUE(game.visible(item(20)));
  EXPECT_EQ(game.frame(item(17)), 1) << "the pan waits";
  EXPECT_EQ(game.frame("arrowMc"), 39);
  carry(game, 38, zone(39));
  EXPECT_EQ(game.label(item(17)), "a1");
  EXPECT_TRUE(game.playing(item(17)));
}

}  // namespace
}  // namespace cooking::test
