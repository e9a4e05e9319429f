// The scene language's dispatcher as a child meets it: a press takes the first rule that
// matches, a release tries the rule of what it carried, a move the first rule that holds.
#include <gtest/gtest.h>

#include "runtime/debug_log.h"
#include "script_fixture.h"

namespace shell::testing {
namespace {

// A cooking-like scene: a lid on the pot is picked up from zone 1 and laid on the place
// (zone 2), or put back; a switch toggles; the lid carried over zone 2 blinks.
inline constexpr RootVar<int> handedOver{"handedOver"};

class PotScene : public SceneScript {
 public:
  explicit PotScene(const GameShell& shell)
      : SceneScript(shell, {.label = "page2",
                            .handlers = {"downfunA1", "upfunA1", "moveFun1"},
                            .guide = {"arrowMc", "hitEc"},
                            .park = {.x = 2700, .beforeStop = true},
                            .givesWayTo = {"menuBut5"},
                            .wayBack = {"menuBut5", "menuBut5func"}}) {
    entry({stopRoot, listen, wayBack, enable("switchMc"), after(100, "funT1")});
    steps({
        {"funT1", {offer(2)}},
        {"funT2", {offer(4)}},
        {"handOver", {carry(102), add(handedOver, 1)}},
    });
    presses({
        {zone(1), {carry(91, clicksound), hide("itemMc1.lid"), guide(3)}},
        {zone(3), {carry(93, clicksound), guide(3)}},
        {"switchMc", shows("switchMc", 1), {frame("switchMc", 2)}},
        {"switchMc", shows("switchMc", 2), {frame("switchMc", 1)}},
    });
    drops({
        {91,
         zone(2),
         {rollsound, release, guideOff, frame("itemMc1", 2), after(500, "funT2")},
         putBack(2, {show("itemMc1.lid")})},
        // Laid on the place, the lid is carried on as another picture, by the next release.
        {93, zone(2), {carry(94, clicksound)}, staysCarried},
        {94, zone(2), {release, frame("itemMc1", 3)}, staysCarried},
        {95, zone(2), {release}, staysCarried, never, Acts{wrongsound, release}},
    });
    moves({
        {91, zone(2), {}, {playsFrom("blinker")}},
        // Rubbed over the switch, the lid brightens the blinker a frame a move, up to frame 4.
        {93, "switchMc", below("blinker", 4), {nextFrame("blinker")}},
    });
  }

  // Runs one of its steps now, as a timer would.
  void play(const char* name) { perform({step(name)}); }
};

class RulesTest : public ScriptTest {
 protected:
  void SetUp() override {
    scene = &build<PotScene>();
    shell.audio()->enterTitle();  // the sounds exist from the first title on
    enter("page2");
    runtime.advance(std::chrono::milliseconds(100));
  }
  rt::Point zone(int k) const {
    return at("arrowMc.hitEc" + std::to_string(k))->bounds()->centre();
  }
  // Where zone 2 stands, whether the guide shows it or not.
  static constexpr rt::Point place{500, 100};
  PotScene* scene = nullptr;
};

TEST_F(RulesTest, APressRunsTheFirstRuleThatMatchesAndNoOther) {
  pressOn("switchMc");
  runtime.pointer().release();
  EXPECT_EQ(clip("switchMc").currentFrame(), 2) << "the second rule would have turned it back";
  pressOn("switchMc");
  EXPECT_EQ(clip("switchMc").currentFrame(), 1);
}

TEST_F(RulesTest, APressCountsOnlyOnAZoneTheGuideOffered) {
  clip("arrowMc").gotoAndStop(4);  // zone 3 shown, but not offered: it takes no press
  pressOn("arrowMc.hitEc3");
  EXPECT_EQ(carried(), 1);
  runtime.pointer().release();
  at("arrowMc.hitEc3")->setButtonMode(true);
  pressOn("arrowMc.hitEc3");
  EXPECT_EQ(carried(), 93);
}

TEST_F(RulesTest, AnAcceptedDropReleasesAndGoesOn) {
  ASSERT_EQ(clip("arrowMc").currentFrame(), 2) << "funT1 offers the lid";
  pressOn("arrowMc.hitEc1");
  EXPECT_EQ(carried(), 91);
  EXPECT_FALSE(at("itemMc1.lid")->visible());
  releaseAt(place);
  EXPECT_EQ(carried(), 1);
  EXPECT_EQ(at("dragMc")->x(), 2700);
  EXPECT_TRUE(runtime.pointer().visible());
  EXPECT_EQ(clip("itemMc1").currentFrame(), 2);
  EXPECT_EQ(clip("arrowMc").currentFrame(), 1);
  runtime.advance(std::chrono::milliseconds(500));
  EXPECT_EQ(clip("arrowMc").currentFrame(), 4) << "funT2, 500 ms later";
}

TEST_F(RulesTest, ADropOffTargetPutsBackAndOffersTheItemAgain) {
  pressOn("arrowMc.hitEc1");
  releaseAt({640, 360});
  EXPECT_EQ(carried(), 1);
  EXPECT_TRUE(at("itemMc1.lid")->visible());
  EXPECT_EQ(clip("arrowMc").currentFrame(), 2);
  pressOn("arrowMc.hitEc1");
  EXPECT_EQ(carried(), 91) << "picked up anew";
}

TEST_F(RulesTest, AReleaseTriesOnlyTheRuleOfWhatItCarriedWhenItBegan) {
  clip("arrowMc").gotoAndStop(4);
  at("arrowMc.hitEc3")->setButtonMode(true);
  pressOn("arrowMc.hitEc3");
  ASSERT_EQ(carried(), 93);
  releaseAt({640, 360});
  EXPECT_EQ(carried(), 93) << "off target it stays carried";
  clip("arrowMc").gotoAndStop(3);
  releaseAt(place);
  EXPECT_EQ(carried(), 94) << "switched, not also dropped by the rule of 94";
  EXPECT_EQ(clip("itemMc1").currentFrame(), 1);
  releaseAt(place);
  EXPECT_EQ(carried(), 1);
  EXPECT_EQ(clip("itemMc1").currentFrame(), 3);
}

TEST_F(RulesTest, ADropOnTargetThatItsConditionRefusesRunsTheRefusal) {
  shell.kit()->cursor().carry(95);
  clip("arrowMc").gotoAndStop(3);
  sound.takeEvents();
  releaseAt(place);
  EXPECT_EQ(carried(), 1);
  bool wrong = false;
  for (const auto& event : sound.takeEvents())
    wrong = wrong || event.asset == "wrong";
  EXPECT_TRUE(wrong);
}

TEST_F(RulesTest, AMoveRunsItsRuleOverTheTargetWhileItsFrameIsCarried) {
  pressOn("arrowMc.hitEc1");
  moveTo({640, 360});
  EXPECT_FALSE(clip("blinker").isPlaying());
  EXPECT_EQ(clip("blinker").currentFrame(), 1);
  moveTo(place);
  EXPECT_TRUE(clip("blinker").isPlaying());
}

TEST_F(RulesTest, AMoveRuleHoldsOnlyWhileItsClipIsBelowItsFrame) {
  clip("arrowMc").gotoAndStop(4);
  at("arrowMc.hitEc3")->setButtonMode(true);
  pressOn("arrowMc.hitEc3");
  ASSERT_EQ(carried(), 93);
  const rt::Point over = at("switchMc")->bounds()->centre();
  for (int move = 0; move < 5; ++move)
    moveTo({over.x + (move % 2 ? 4 : -4), over.y});
  EXPECT_EQ(clip("blinker").currentFrame(), 4) << "one frame a move, no further than frame 4";
  EXPECT_FALSE(clip("blinker").isPlaying());
}

// A step hands the tool over without a sound, and counts it.
TEST_F(RulesTest, AHandOverCarriesSilentlyAndCounts) {
  sound.takeEvents();
  for (int times = 1; times <= 2; ++times) {
    runtime.pointer().moveTo({640, 360});
    scene->play("handOver");
    EXPECT_EQ(carried(), 102);
    EXPECT_EQ(root->vars().number("handedOver"), times);
    shell.kit()->cursor().drop({});
  }
  EXPECT_TRUE(sound.takeEvents().empty());
}

TEST_F(RulesTest, LeavingByTheWayBackTakesTheHandlersAlong) {
  pressOn("menuBut5");
  runtime.pointer().release();
  EXPECT_EQ(root->currentLabel(), "menuPage");
  for (const char* handler : {"downfunA1", "upfunA1", "moveFun1"}) {
    for (const auto type : {rt::events::press, rt::events::release, rt::events::move})
      EXPECT_FALSE(runtime.stage().hasEventListener(type, handler)) << handler;
  }
}

TEST_F(RulesTest, AStepOfASceneLeftDoesNothing) {
  pressOn("arrowMc.hitEc1");
  releaseAt(place);  // funT2 comes 500 ms later
  pressOn("menuBut5");
  runtime.pointer().release();
  runtime.advance(std::chrono::milliseconds(600));
  EXPECT_EQ(root->currentLabel(), "menuPage");
  enter("page2");
  EXPECT_EQ(clip("arrowMc").currentFrame(), 1);
}

TEST_F(RulesTest, WhatCarriedItemsGiveWayToIsTheScenes) {
  pressOn("arrowMc.hitEc1");
  moveTo(at("menuBut5")->bounds()->centre());
  EXPECT_FALSE(at("dragMc")->visible());
  moveTo({640, 360});
  EXPECT_TRUE(at("dragMc")->visible());
}

}  // namespace
}  // namespace shell::testing
