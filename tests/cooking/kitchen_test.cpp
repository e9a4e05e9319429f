// The kitchen as a child plays it, from the map to the end and back: the cook's welcome, the pot
// and its timer, the four bowls, the pans, the baking dish, the oven, the washing-up, serving.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/headless_game.h"
#include "runtime/event.h"
#include "tests/cooking/kitchen_player.h"

namespace cooking::test {
namespace {

// The whole kitchen, from the map back to the map with the third level open. Its 83 accepted
// drops show the praise 27 times: the bubble sounds for each, and for the welcome and the end.
TEST(Kitchen, PlaysFromTheMapToTheEndAndBackToTheMap) {
  PlayedGame game;
  game.toMap();
  // Level 1 done: the second icon opens the kitchen.
  game.game().shell().kit()->root().root()->vars().set("selectNo1", 1);
  game.enter("dummyPage");  // the ad break passes straight back to the map
  game.waitForStill("iconMc2");
  game.tap("iconMc2");
  ASSERT_EQ(game.scene(), "page2");
  EXPECT_EQ(game.x("Model1"), -500);
  EXPECT_FALSE(game.visible("finaltext"));
  game.played();

  game.advance(600);  // funT1: the cook comes in
  std::vector<std::string> played = game.played();
  EXPECT_EQ(played, std::vector<std::string>{"introsud"});
  game.advance(1300);
  EXPECT_EQ(game.x("Model1"), 635);
  EXPECT_TRUE(game.visible("finaltext")) << "funTs1, 600 ms after funT1";
  EXPECT_EQ(game.frame("finaltext"), 2) << "the welcome panel";
  game.waitForZoomIn("finaltext");
  game.tap("finaltext.nextBtnMc22");
  game.advance(600);  // funT2
  EXPECT_EQ(game.frame("thingsMc"), 2);
  game.waitForX(item(1), 139);

  const auto add = [&played](const std::vector<std::string>& more) {
    played.insert(played.end(), more.begin(), more.end());
  };
  playPot(game);
  game.waitForFrame("thingsMc", 4);  // funT18
  add(game.played());
  playBowls(game);
  game.waitForFrame("thingsMc", 6);  // funT52
  add(game.played());
  playFirstPan(game);
  game.waitForFrame("thingsMc", 9);  // funT79
  EXPECT_EQ(game.flag("countW"), Value(0.0)) << "33 drops, the praise after each third";
  add(game.played());
  playSecondPot(game);
  game.waitForFrame("thingsMc", 13);  // funT120
  add(game.played());
  playLayering(game);
  add(game.played());
  playIntoTheOven(game);
  playWashingUp(game);
  add(game.played());
  playServing(game);
  game.waitForFrame("finaltext", 1);  // funT192: the closing panel
  add(game.played());
  EXPECT_EQ(std::count(played.begin(), played.end(), "bubble"), 27 + 2);
  EXPECT_EQ(game.flag("selectNo2"), Value(1.0));
  EXPECT_EQ(game.frame(item(50)), 3) << "the served plate";
  EXPECT_TRUE(game.visible("ovenMc")) << "the kitchen's oven back on its shelf";
  for (const std::string& line : game.log())
    EXPECT_EQ(line.find("names nothing"), std::string::npos) << line;

  game.waitForZoomIn("finaltext");
  game.tap("finaltext.nextBtnMc3");
  EXPECT_EQ(game.scene(), "menuPage") << "through the ad break";
  const auto& stage = game.game().runtime().stage();
  for (const char* handler : {"downfunA1", "upfunA1", "moveFun1"})
    for (const auto type : {rt::events::press, rt::events::release, rt::events::move})
      EXPECT_FALSE(stage.hasEventListener(type, handler)) << handler;
  game.waitForStill("iconMc3");
  EXPECT_EQ(game.frame("iconMc2"), 3);
  EXPECT_EQ(game.frame("iconMc3"), 1);
  EXPECT_TRUE(game.object("iconMc3").mouseEnabled);
}

class KitchenTest : public ::testing::Test {
 protected:
  KitchenTest() { intoTheKitchen(game); }
  PlayedGame game;
};

// A press counts only on the zone the guide offers: what comes later cannot be taken yet.
TEST_F(KitchenTest, TheThingsGoIntoThePotOneAfterTheOtherAndBackWhenLetGoElsewhere) {
  game.waitForButtonMode(zone(1));
  const Place tray = game.middle(item(2));
  game.tapAt(tray);  // the lid first
  EXPECT_EQ(game.frame("dragMc"), 1);
  carry(game, 1, item(3));

  take(game, 2);
  EXPECT_EQ(game.frame("dragMc"), 92);
  EXPECT_EQ(game.frame(item(2)), 2);
  game.moveTo({640, 250});
  game.release();  // away from the pot: it goes back
  EXPECT_EQ(game.frame("dragMc"), 1);
  EXPECT_EQ(game.frame(item(2)), 1) << "the tray has it again";
  EXPECT_EQ(game.frame("arrowMc"), 3) << "and offers it again";
  EXPECT_EQ(game.frame(item(1)), 1);

  carry(game, 2, zone(3));
  EXPECT_EQ(game.frame(item(1)), 2);
  EXPECT_EQ(game.frame(item(2)), 2);
  game.tapAt(tray);  // the second thing only once the step after the drop offers it
  EXPECT_EQ(game.frame("dragMc"), 1);
  take(game, 4);
  EXPECT_EQ(game.frame("dragMc"), 93);
}

TEST_F(KitchenTest, TheBurnerGoesOffOnlyOnceTheTimerHasEnded) {
  carry(game, 1, item(3));
  for (const int thing : {2, 4, 5, 6, 7})
    carry(game, thing, zone(3));
  game.played();
  tapZone(game, 8);
  EXPECT_EQ(game.frame(item(1, "onMc")), 2);
  EXPECT_EQ(game.frame("timerMc"), 2);
  game.advance(100);
  EXPECT_TRUE(contains(game.played(), "timer1")) << "the timer ticks";
  const Place switchPlace = game.middle(item(1, "onMc"));
  game.tapAt(switchPlace);  // while the timer runs no zone takes the tap
  EXPECT_EQ(game.frame(item(1, "onMc")), 2);
  game.waitForButtonMode(zone(9), true, 4000);  // funT11, at the timer's frame 90
  EXPECT_FALSE(contains(game.sounds().playing, "watersoundChannel")) << "the ticking ends";
  tapZone(game, 9);
  EXPECT_EQ(game.frame(item(1, "onMc")), 1);
  EXPECT_EQ(game.frame(item(1)), 8) << "cooked";
}

TEST_F(KitchenTest, ComingBackStartsAtTheWelcomeWithNoPraiseCounted) {
  carry(game, 1, item(3));
  carry(game, 2, zone(3));
  ASSERT_EQ(game.flag("countW"), Value(2.0));
  game.advance(100);     // funT6 comes 400 ms from now
  game.tap("menuBut5");  // away, and straight back
  game.enter("page2");
  EXPECT_EQ(game.flag("countW"), Value(0.0));
  EXPECT_FALSE(game.visible("finaltext"));
  EXPECT_EQ(game.frame("thingsMc"), 1);
  // The step from the visit before comes in this one and acts on it, as every step does.
  game.advance(450);
  EXPECT_EQ(game.frame("arrowMc"), 5);
  game.waitForZoomIn("finaltext");
  EXPECT_EQ(game.frame("finaltext"), 2) << "the welcome again";
}

}  // namespace
}  // namespace cooking::test
