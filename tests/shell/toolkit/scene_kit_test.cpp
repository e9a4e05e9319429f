// What the scene scripts stand on: random numbers, the scene wipe, slides and zooms.
#include "shell/toolkit/scene_kit.h"

#include <gtest/gtest.h>

#include <chrono>

#include "shell/toolkit/scene_label.h"
#include "toolkit_fixture.h"

namespace shell::testing {
namespace {

using namespace std::chrono_literals;

using SceneKitTest = ToolkitTest;

TEST_F(SceneKitTest, RandomNumbersCoverTheirRangeBothEndsIncluded) {
  start();
  EXPECT_EQ(kit->randomNumber(4, 4), 4);
  bool seen[2] = {false, false};
  for (int i = 0; i < 200; ++i) {
    // The default range is 0 to 1. The assertion has to come before `seen[n]`, because any other
    // number would index past the two-element array.
    const int n = kit->randomNumber();
    ASSERT_TRUE(n == 0 || n == 1) << n;
    seen[n] = true;
  }
  EXPECT_TRUE(seen[0] && seen[1]);
}

TEST_F(SceneKitTest, SceneEntryPlaysTheWipeFromItsSecondFrame) {
  start(SceneLabel::page1);
  auto wipe = clipAt("maskanim");
  ASSERT_EQ(wipe->currentFrame(), 1);
  kit->startMaskAnim();
  EXPECT_EQ(wipe->currentFrame(), 2);
  EXPECT_TRUE(wipe->isPlaying());
}

TEST_F(SceneKitTest, SlidesWaitTheirDelayThenArriveExactlyASecondLater) {
  start(SceneLabel::page3);
  auto button = at("nextBut");
  // start() lets no time pass, so the moments below count from this call. Nothing has moved at 200
  // ms and the one-second slide is over by 1300 ms, which puts the delay between 200 and 300 ms.
  kit->motion().slideX(button, 900, Motion::sceneDelay);
  runtime.runUntil(rt::TimePoint(200ms));
  EXPECT_EQ(button->x(), 640);
  runtime.runUntil(rt::TimePoint(700ms));
  EXPECT_GT(button->x(), 640);
  EXPECT_LT(button->x(), 900);
  runtime.runUntil(rt::TimePoint(1300ms));
  EXPECT_EQ(button->x(), 900);

  kit->motion().slideY(button, 50);
  runtime.advance(1100ms);
  EXPECT_EQ(button->y(), 50);
}

TEST_F(SceneKitTest, ZoomGrowsToTheOwnScaleInHalfASecond) {
  start(SceneLabel::page3);
  auto button = at("nextBut");
  button->setScaleX(1.25);
  button->setScaleY(1.25);
  // The zoom ends at the scale the button has when it is called, here 1.25 and not 1, so the scale
  // must be set first.
  kit->motion().zoomIn(button);
  runtime.advance(100ms);
  EXPECT_LT(button->scaleX(), 1.25);
  runtime.advance(500ms);
  EXPECT_EQ(button->scaleX(), 1.25);
}

TEST_F(SceneKitTest, FlyAndFadeEndWhereTheObjectStands) {
  start(SceneLabel::page3);
  auto button = at("nextBut");
  kit->motion().flyIn(button, 4);
  runtime.advance(100ms);
  EXPECT_LT(button->x(), 640);
  runtime.advance(1s);
  EXPECT_EQ(button->x(), 640);

  kit->motion().fadeOut(button);
  runtime.advance(1100ms);
  // A finished fade-out also turns `visible` off, so fadeIn has to turn it on again besides
  // bringing alpha back to exactly 1.
  EXPECT_FALSE(button->visible());
  kit->motion().fadeIn(button);
  runtime.advance(1100ms);
  EXPECT_TRUE(button->visible());
  EXPECT_EQ(button->alpha(), 1);
}

TEST_F(SceneKitTest, MotionOfAnObjectThatWentIsNoTrouble) {
  start(SceneLabel::page2);
  // Held weakly, because a shared pointer here would keep the button alive and expired() could
  // never become true. menuBut5 is placed on frame 8 (page2) alone, so entering page1 removes it
  // in the middle of the slide.
  std::weak_ptr<rt::DisplayObject> button = at("menuBut5");
  kit->motion().slideX(button, 10);
  enter(SceneLabel::page1);  // menuBut5 is gone
  runtime.advance(1500ms);
  EXPECT_TRUE(button.expired());
}

}  // namespace
}  // namespace shell::testing
