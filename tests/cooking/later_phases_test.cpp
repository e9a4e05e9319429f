// The kitchen's later phases, where they could go wrong for a child: the packet, the picked-up
// stirring tool, the layering's loads, the oven while the dishes are washed, the rubbing; and
// leaving in the middle of each phase.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "tests/cooking/kitchen_player.h"

namespace cooking::test {
namespace {

bool sounding(PlayedGame& game, std::string_view slot) {
  return contains(game.sounds().playing, slot);
}

class LaterPhasesTest : public ::testing::Test {
 protected:
  LaterPhasesTest() { intoTheKitchen(game); }

  void toTheSecondPot() {
    playPot(game);
    playBowls(game);
    playFirstPan(game);
  }
  void toTheLayering() {
    toTheSecondPot();
    playSecondPot(game);
  }
  void toTheWashingUp() {
    toTheLayering();
    playLayering(game);
    playIntoTheOven(game);
  }
  // Takes turn 1's dish into the sink, sprays it and picks up the sponge.
  void toTheScrubbing() {
    spray(game, 85);
    game.waitForFrame("iconM.Ic2", 2);
    game.press("iconM.Ic2");
    ASSERT_EQ(game.frame("dragMc"), 170);
  }

  PlayedGame game;
};

TEST_F(LaterPhasesTest, ThePacketIsOpenedBeforeItsContentsCanBeTaken) {
  toTheSecondPot();
  tapZone(game, 49);
  game.waitForButtonMode(zone(50));
  EXPECT_EQ(game.frame(item(30)), 1);
  game.tap(zone(50));  // the tap opens it and carries nothing
  EXPECT_EQ(game.frame(item(30)), 2);
  EXPECT_EQ(game.frame("dragMc"), 1);
  take(game, 51);
  EXPECT_EQ(game.frame("dragMc"), 125);
  game.moveTo({640, 250});
  game.release();  // away from the pot: back into the open packet
  EXPECT_EQ(game.frame(item(30)), 2);
  EXPECT_EQ(game.frame("arrowMc"), 52);
}

TEST_F(LaterPhasesTest, TheToolPickedUpForTheSideBowlNeedsAPressOfItsOwn) {
  toTheSecondPot();
  tapZone(game, 49);
  tapZone(game, 50);
  carry(game, 51, zone(39));
  take(game, 52);  // this press picks the tool up: it does not arm the stroke
  EXPECT_EQ(game.frame("dragMc"), 126);
  EXPECT_FALSE(game.pointerVisible()) << "picked up, it hides the pointer";
  EXPECT_EQ(game.flag("drawing2"), Value(false));
  const Place start = game.middle("dragarr1.arrowhit1");
  const Place end = game.middle("dragarr1.arrowhit4");
  moveOnce(game, start);
  moveOnce(game, end);
  moveOnce(game, {end.x + 2, end.y + 2});
  EXPECT_EQ(game.frame("dragMc"), 126) << "not stirred";
  game.release();
  stir(game, 126);  // with a press of its own
  EXPECT_EQ(game.frame("dragMc"), 1);
  EXPECT_TRUE(game.playing(item(28)));
}

TEST_F(LaterPhasesTest, EachLoadLaysTwoSheetsAndASwitchingDropEndsNoOtherDrop) {
  toTheLayering();
  carry(game, 70, zone(71));
  carry(game, 72, zone(73));  // the empty tool to the pot
  game.waitForFrame("dragMc", 139);
  EXPECT_FALSE(game.visible(item(42, "lay1")));
  game.move(zone(71));
  game.release();  // over the dish: two sheets, and the tool, empty, stays on the finger
  EXPECT_TRUE(game.visible(item(42, "lay1")));
  EXPECT_TRUE(game.visible(item(42, "lay2")));
  EXPECT_FALSE(game.visible(item(42, "lay3")));
  EXPECT_EQ(game.frame("dragMc"), 140);
  EXPECT_FALSE(game.playing(item(41, "aa"))) << "the pot lifts nothing yet";
  game.release();  // let go over the dish again: the empty tool's rule is the pot's
  EXPECT_EQ(game.frame("dragMc"), 140);
  game.move(zone(73));
  game.release();
  EXPECT_EQ(game.frame("dragMc"), 1);
  EXPECT_EQ(game.label(item(41, "aa")), "a2");

  game.waitForFrame("dragMc", 141);
  game.move(zone(71));
  game.release();
  game.move(zone(73));
  game.release();
  game.waitForFrame("dragMc", 143);
  game.move(zone(71));
  game.release();  // the third load: the tool is let go
  EXPECT_EQ(game.frame("dragMc"), 1);
  carry(game, 74, zone(71));
  stack(game, 75, 147);
  carry(game, 76, zone(71));
  stack(game, 77, 153);
  carry(game, 78, zone(71));
  for (const char* layer : {"lay", "laye", "layer"})
    for (int k = 1; k <= 6; ++k)
      EXPECT_TRUE(game.visible(item(42, layer + std::to_string(k)))) << layer << k;
}

TEST_F(LaterPhasesTest, TheOvenWaitsForTheWashingUpAndRubbingCountsOnlyOverTheSink) {
  toTheWashingUp();
  const Place ovenSwitch = game.middle(item(48, "oven.onM"));
  game.tapAt(ovenSwitch);  // the oven cannot be switched off while the dishes are washed
  EXPECT_EQ(game.frame(item(48, "oven.onM")), 2);
  EXPECT_EQ(game.frame(item(48, "oven")), 5) << "baking";
  toTheScrubbing();

  // Away from the sink the sponge rubs nothing; a release lets nothing go.
  const Place sink = game.middle(zone(86));
  for (int move = 0; move < 10; ++move)
    moveOnce(game, {sink.x + (move % 2 ? 6 : -6), 120});
  EXPECT_EQ(game.frame("ZoomFun.cleanMc.aa.mm1"), 1);
  EXPECT_EQ(game.frame("loadMc.loadMc1"), 1);
  game.release();
  EXPECT_EQ(game.frame("dragMc"), 170);
  for (int move = 0; move < 38; ++move)
    moveOnce(game, {sink.x + (move % 2 ? 6 : -6), sink.y});
  EXPECT_EQ(game.frame("ZoomFun.cleanMc.aa.mm1"), 39);
  EXPECT_EQ(game.frame("loadMc.loadMc1"), 39);
  EXPECT_EQ(game.frame("dragMc"), 170);
  moveOnce(game, sink);  // the 39th rub ends the scrubbing, in the middle of the drag
  EXPECT_EQ(game.frame("dragMc"), 1);
  EXPECT_EQ(game.frame("iconM.Ic2"), 4);

  // A used tool takes no press.
  const Place usedTool = game.middle("iconM.Ic1");
  game.tapAt(usedTool);
  EXPECT_EQ(game.frame("dragMc"), 1);

  tapZone(game, 87);  // the water on: rinsing
  EXPECT_TRUE(sounding(game, "timesoundChannel"));
  for (int move = 0; move < 48; ++move)
    moveOnce(game, {sink.x + (move % 2 ? 6 : -6), sink.y});
  EXPECT_FALSE(game.exists(zone(89))) << "the tap-off comes only once the rinse is done";
  moveOnce(game, sink);
  EXPECT_EQ(game.frame("dragMc"), 1);
  game.waitForButtonMode(zone(89));
  EXPECT_TRUE(sounding(game, "timesoundChannel")) << "the water runs until the tap is closed";
  tapZone(game, 89);
  EXPECT_FALSE(sounding(game, "timesoundChannel"));
}

// Where a phase is left, and what sounds on in it then.
struct Leaving {
  const char* phase;
  int wholePhases;  // played through first, in the kitchen's order
  std::function<void(PlayedGame&)> reach;
};

void PrintTo(const Leaving& leaving, std::ostream* out) {
  *out << leaving.phase;
}

class LeavingTest : public ::testing::TestWithParam<Leaving> {};

TEST_P(LeavingTest, InEachPhaseContinuesNothingAndTheNextEntryStartsAtTheWelcome) {
  PlayedGame game;
  intoTheKitchen(game);
  const std::function<void(PlayedGame&)> phases[] = {playPot,       playBowls,    playFirstPan,
                                                     playSecondPot, playLayering, playIntoTheOven};
  for (int phase = 0; phase < GetParam().wholePhases; ++phase)
    phases[phase](game);
  GetParam().reach(game);
  game.waitForZoomIn("menuBut5", 1, 100);  // it stands there all along
  game.tap("menuBut5");
  ASSERT_EQ(game.scene(), "menuPage");
  const auto playing = game.sounds().playing;
  EXPECT_FALSE(contains(playing, "watersoundChannel"));
  EXPECT_FALSE(contains(playing, "timesoundChannel"));
  game.log();
  game.played();
  game.advance(8000);
  EXPECT_EQ(game.scene(), "menuPage");
  EXPECT_TRUE(game.log().empty());
  for (const std::string& asset : game.played())
    EXPECT_TRUE(asset == "bg1" || asset == "introsud") << asset << " after leaving";
  game.enter("page2");
  game.waitForZoomIn("finaltext");
  EXPECT_EQ(game.frame("finaltext"), 2);
  EXPECT_EQ(game.flag("countW"), Value(0.0));
}

INSTANTIATE_TEST_SUITE_P(
    Phases, LeavingTest,
    ::testing::Values(Leaving{"potTimer", 0,
                              [](PlayedGame& game) {
                                carry(game, 1, item(3));
                                for (const int thing : {2, 4, 5, 6, 7})
                                  carry(game, thing, zone(3));
                                tapZone(game, 8);
                                game.advance(500);
                                ASSERT_TRUE(sounding(game, "watersoundChannel"));
                              }},
                      Leaving{"panOilPouring", 2,
                              [](PlayedGame& game) {
                                tapZone(game, 36);
                                tapZone(game, 37);
                                carry(game, 38, zone(39));
                                game.advance(700);
                                ASSERT_TRUE(sounding(game, "timesoundChannel"));
                              }},
                      Leaving{"panStirring", 2,
                              [](PlayedGame& game) {
                                tapZone(game, 36);
                                tapZone(game, 37);
                                for (const int ingredient : {38, 40, 41, 42, 43, 44, 45})
                                  carry(game, ingredient, zone(39));
                                stir(game);
                                game.advance(300);
                                ASSERT_TRUE(sounding(game, "watersoundChannel"));
                              }},
                      Leaving{"secondTimer", 3,
                              [](PlayedGame& game) {
                                tapZone(game, 49);
                                tapZone(game, 50);
                                carry(game, 51, zone(39));
                                game.waitForFrame("timerMc", 3);
                                game.advance(300);
                                ASSERT_TRUE(sounding(game, "watersoundChannel"));
                              }},
                      Leaving{"layering", 4,
                              [](PlayedGame& game) {
                                carry(game, 70, zone(71));
                                carry(game, 72, zone(73));  // the pot lifting the first sheets
                              }},
                      Leaving{"washingSpray", 6,
                              [](PlayedGame& game) {
                                spray(game, 85);
                                game.advance(450);
                                ASSERT_TRUE(sounding(game, "watersoundChannel"));
                              }},
                      Leaving{"washingWater", 6,
                              [](PlayedGame& game) {
                                spray(game, 85);
                                scrub(game);
                                tapZone(game, 87);
                                ASSERT_TRUE(sounding(game, "timesoundChannel"));
                              }}),
    [](const auto& info) { return std::string(info.param.phase); });

}  // namespace
}  // namespace cooking::test
