// Guarded steps, their timers and the clip callbacks that call them: a scene that was left
// never acts again, a scene re-entered acts in its new visit.
#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>

#include "runtime/debug_log.h"
#include "shell/toolkit/clip_callback.h"
#include "shell/toolkit/scene_label.h"
#include "shell/toolkit/step_timer.h"
#include "toolkit_fixture.h"

namespace shell::testing {
namespace {

using namespace std::chrono_literals;

class StepTest : public ToolkitTest {
 protected:
  // Every step made here adds to the same `runs` and `seenIn`. The label is read when the step
  // runs, not when it is made, so `seenIn` tells which scene the step really acted in; `root` must
  // still be set at that moment.
  StepFunction counting(std::string_view scene) {
    return kit->step("count", scene, [this] {
      ++runs;
      seenIn.emplace_back(root->currentLabel());
    });
  }

  int runs = 0;
  std::vector<std::string> seenIn;
};

TEST_F(StepTest, ActsOnlyWhileTheRootIsOnItsScene) {
  start(SceneLabel::page2);
  const StepFunction step = counting(SceneLabel::page2);
  EXPECT_EQ(step.name(), "count");
  EXPECT_EQ(step.scene(), "page2");

  EXPECT_TRUE(step());
  enter(SceneLabel::page3);
  // wouldRun() only asks the guard. Neither it nor the refused call may reach the counter, which
  // stays at the 1 from page2.
  EXPECT_FALSE(step.wouldRun());
  EXPECT_FALSE(step());
  EXPECT_EQ(runs, 1);
}

TEST_F(StepTest, WithoutAGuardActsInEveryScene) {
  start(SceneLabel::menuPage);
  const StepFunction step = StepFunction::unguarded("everywhere", [this] { ++runs; });
  EXPECT_FALSE(step.scene());
  step();
  enter(SceneLabel::finalPage);
  step();
  EXPECT_EQ(runs, 2);
}

TEST_F(StepTest, DoesNothingOnceTheRootIsGone) {
  start(SceneLabel::page2);
  const StepFunction step = counting(SceneLabel::page2);
  // The stage and the fixture each share ownership of the root, so both have to let go before it
  // can be destroyed. A step that ran anyway would read the label through the reset pointer.
  runtime.stage().removeChildren();
  root.reset();
  EXPECT_FALSE(step());
  EXPECT_EQ(runs, 0);
}

TEST_F(StepTest, AFailingStepIsLoggedByNameAndGoesNoFurther) {
  start(SceneLabel::page1);
  rt::LogCapture log;
  const StepFunction step =
      kit->step("pourMilk", SceneLabel::page1, [] { throw std::runtime_error("no jug"); });
  EXPECT_NO_THROW(step());
  EXPECT_TRUE(log.contains("pourMilk"));
  EXPECT_TRUE(log.contains("no jug"));
}

TEST_F(StepTest, ATimerRunsItsStepAfterItsDelay) {
  start(SceneLabel::page11);
  kit->after(500, counting(SceneLabel::page11));
  // One millisecond short of the delay and then exactly on it, so a timer that fires early or late
  // by a single millisecond fails.
  runtime.runUntil(rt::TimePoint(499ms));
  EXPECT_EQ(runs, 0);
  runtime.runUntil(rt::TimePoint(500ms));
  EXPECT_EQ(runs, 1);
}

TEST_F(StepTest, ATimerWhoseSceneWasLeftDoesNothing) {
  start(SceneLabel::page11);
  kit->after(500, counting(SceneLabel::page11));
  enter(SceneLabel::page12);
  runtime.advance(1s);
  EXPECT_EQ(runs, 0);
}

TEST_F(StepTest, ATimerOfASceneReEnteredBeforeItFiresActsInTheNewVisit) {
  start(SceneLabel::page11);
  kit->after(500, counting(SceneLabel::page11));
  runtime.advance(100ms);
  // The root leaves page11 and is back on it at 100 ms. The guard compares scenes, not visits, so
  // at 500 ms the timer's step finds page11 and acts, once.
  enter(SceneLabel::menuPage);
  enter(SceneLabel::page11);
  runtime.advance(1s);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(seenIn, std::vector<std::string>{"page11"});
}

TEST_F(StepTest, CallbackClipRestsOnItsFirstFrameUntilTheScenePlaysIt) {
  build();
  // Set up between build() and enter(): the root still rests on frame 1, where no bubble is
  // placed, so the instance made on entering page2 already comes from the changed library clip.
  setUpCallbackClip(library, "Bubble", counting(SceneLabel::page2));
  enter(SceneLabel::page2);
  auto bubble = clipAt("bubble");
  runtime.advance(1s);
  EXPECT_EQ(bubble->currentFrame(), 1);
  EXPECT_FALSE(bubble->isPlaying());
  EXPECT_EQ(runs, 0);
}

TEST_F(StepTest, CallbackClipsLastFrameCallsItsStepEachTimeItIsPlayedAgain) {
  build();
  setUpCallbackClip(library, "Bubble", counting(SceneLabel::page2));
  enter(SceneLabel::page2);
  auto bubble = clipAt("bubble");
  for (int round = 1; round <= 3; ++round) {
    playCallbackClip(bubble.get());
    runtime.advance(1s);
    EXPECT_EQ(bubble->currentFrame(), 4);
    EXPECT_FALSE(bubble->isPlaying());
    EXPECT_EQ(runs, round);
    // The clip rests on its last frame after each round. Sending it back to frame 1 restores the
    // state the scene first finds, and the stop there must not call the step.
    bubble->gotoAndStop(1);
  }
}

TEST_F(StepTest, ACallbackClipSetUpOnABuiltInstanceRestsAndCallsToo) {
  start(SceneLabel::page2);
  auto bubble = clipAt("bubble");
  // Here the bubble already exists when it is set up, so the change goes to this one instance and
  // not to the library. The result is asserted because without the set-up the rest would prove
  // nothing.
  ASSERT_TRUE(setUpCallbackClip(*bubble, counting(SceneLabel::page2)));
  runtime.advance(1s);
  EXPECT_EQ(bubble->currentFrame(), 1);
  playCallbackClip(bubble.get());
  runtime.advance(1s);
  EXPECT_EQ(runs, 1);
}

TEST_F(StepTest, CallbackClipOfASceneThatWasLeftCallsNothing) {
  build();
  setUpCallbackClip(library, "Bubble", counting(SceneLabel::page2));
  enter(SceneLabel::page2);
  auto bubble = clipAt("bubble");
  playCallbackClip(bubble.get());
  // The bubble is placed on frames 2 to 11, so it survives the change of scene and still reaches
  // its last frame, 4. The step is called there, but its guard asks for page2.
  enter(SceneLabel::page3);  // the bubble stands on both scenes and plays on
  runtime.advance(1s);
  EXPECT_EQ(bubble->currentFrame(), 4);
  EXPECT_EQ(runs, 0);
}

TEST_F(StepTest, FrameCallbacksRunWhenTheClipIsSentToTheFrameToo) {
  int sounds = 0, slotStops = 0;
  start(SceneLabel::page2);
  auto bubble = clipAt("bubble");
  // Frame 3 gets two callbacks, and binding the second must not replace the first: `slotStops`
  // shows that one ran, the halted clip that the other did.
  ASSERT_TRUE(ClipCallback::sound([&] { ++sounds; }).bindTo(*bubble, 2));
  ASSERT_TRUE(ClipCallback::stopSlot([&] { ++slotStops; }).bindTo(*bubble, 3));
  ASSERT_TRUE(ClipCallback::stop().bindTo(*bubble, 3));

  bubble->gotoAndStop(2);
  EXPECT_EQ(sounds, 1);
  bubble->gotoAndPlay(1);
  runtime.advance(1s);  // plays into 2, then stops on 3
  EXPECT_EQ(sounds, 2);
  EXPECT_EQ(slotStops, 1);
  EXPECT_EQ(bubble->currentFrame(), 3);
  EXPECT_FALSE(bubble->isPlaying());
}

TEST_F(StepTest, ACallbackOnAFrameTheClipLacksIsRefusedWithALogLine) {
  start(SceneLabel::page2);
  rt::LogCapture log;
  // The bubble has four frames, so frame 9 cannot be bound. The library overload refuses an
  // unknown clip name in the same way, with a false result instead of an exception.
  EXPECT_FALSE(ClipCallback::stop().bindTo(*clipAt("bubble"), 9));
  EXPECT_FALSE(setUpCallbackClip(library, "NoSuchClip"));
  EXPECT_FALSE(log.lines().empty());
}

}  // namespace
}  // namespace shell::testing
