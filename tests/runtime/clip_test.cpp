/*
 * Checks how a Clip follows its timeline: which children exist on a frame, when frame actions run,
 * how playing, stopping and labels behave, and how keyframes move a child. A test links a small
 * Library from symbols, binds actions where it needs them, creates a clip and moves it by go-to
 * calls or by advance(). Creating a clip already enters frame 1 and runs its actions, so an action
 * for frame 1 must be bound first if its first run is to count. Frames are numbered from 1.
 */
#include "runtime/clip.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/debug_log.h"
#include "runtime/library.h"
#include "tests/support/art.h"

namespace rt {
namespace {

using test::box;
using test::child;
using test::linked;
using test::timeline;
using ::testing::ElementsAre;

// A scene-like clip: "both" spans all four frames, "early" only the first two, and "late"
// appears on frame 3, which also holds an inner clip that plays by itself.
Library sceneLibrary() {
  Placement lateAt{.x = 30, .y = 40};
  // The two numbers after a child's symbol are its first and last frame, both included: "early" is
  // there on frames 1 and 2 and gone on 3.
  return linked({
      {"square", box()},
      {"spinner", timeline(3, {child("dot", "square", 1, 3)})},
      {"scene",
       timeline(4, {child("both", "square", 1, 4), child("early", "square", 1, 2),
                    child("late", "square", 3, 4, lateAt), child("inner", "spinner", 3, 4)})},
  });
}

// Each child that should survive is given values that its art doesn't have, so that a rebuilt one
// would show.
TEST(ClipChildren, PersistWhileTheirSpanCoversBothFramesAndComeBackFreshOnReentry) {
  Library library = sceneLibrary();
  const auto scene = library.createClip("scene");
  scene->stop();
  const auto both = scene->childByName("both");
  const auto early = scene->childByName("early");
  ASSERT_TRUE(both && early);
  EXPECT_EQ(scene->childByName("late"), nullptr);

  both->setX(123);
  both->setVisible(false);
  scene->gotoAndStop(3);
  EXPECT_EQ(scene->childByName("both"), both) << "the same object goes on";
  EXPECT_EQ(both->x(), 123);
  EXPECT_FALSE(both->visible());
  EXPECT_EQ(scene->childByName("early"), nullptr);
  // The test's own pointer keeps the removed child alive, so its parent can still be asked for.
  EXPECT_EQ(early->parent(), nullptr);

  const auto late = scene->childByName("late");
  ASSERT_TRUE(late);
  late->setX(999);
  // Frame 1 lies outside the span of "late", 3 to 4, so this ends its visit. Holding on to the old
  // object also makes sure that the new one can't be given the same address, which would defeat
  // the comparison below.
  scene->gotoAndStop(1);
  scene->gotoAndStop(3);
  const auto lateAgain = scene->childByName("late");
  ASSERT_TRUE(lateAgain);
  EXPECT_NE(lateAgain, late) << "a new visit builds it anew";
  EXPECT_EQ(lateAgain->x(), 30) << "in its authored state";
  EXPECT_EQ(lateAgain->y(), 40);
}

TEST(ClipChildren, KeepTheirOwnFrameAcrossTheParentsFrames) {
  Library library = sceneLibrary();
  const auto scene = library.createClip("scene");
  scene->gotoAndStop(3);
  // A plain pointer that owns nothing: it stays valid because the scene keeps "inner" through
  // frames 3 and 4.
  Clip* inner = scene->childByName("inner")->asClip();
  ASSERT_TRUE(inner);
  EXPECT_EQ(inner->currentFrame(), 1);
  inner->gotoAndStop(2);
  scene->gotoAndStop(4);
  EXPECT_EQ(scene->childByName("inner")->asClip(), inner);
  EXPECT_EQ(inner->currentFrame(), 2);
}

// An added child has no span on the timeline, so neither going forward nor going back may remove
// it.
TEST(ClipChildren, ThatCodeAddedStayWhateverTheFrame) {
  Library library = sceneLibrary();
  const auto scene = library.createClip("scene");
  const auto added = scene->addChild(std::make_shared<Clip>());
  added->setName("added");
  scene->gotoAndStop(3);
  scene->gotoAndStop(1);
  EXPECT_EQ(scene->childByName("added"), added);
}

TEST(ClipChildren, ThatCodeRemovedStayAwayUntilTheirSpanBeginsAgain) {
  Library library = sceneLibrary();
  const auto scene = library.createClip("scene");
  scene->gotoAndStop(3);
  // Frame 4 is still within the span of "late", so moving there must not bring it back. Only
  // leaving the span and entering it again, by way of frame 1, does.
  scene->removeChild(*scene->childByName("late"));
  scene->gotoAndStop(4);
  EXPECT_EQ(scene->childByName("late"), nullptr);
  scene->gotoAndStop(1);
  scene->gotoAndStop(3);
  EXPECT_NE(scene->childByName("late"), nullptr);
}

TEST(ClipChildren, AppearAtTheirTimelineDepthBelowWhatCodeAdded) {
  Library library = sceneLibrary();
  const auto scene = library.createClip("scene");
  // Added on frame 1, before "late" and "inner" exist. They must still be put in beneath it when
  // frame 3 builds them, not appended at the end.
  scene->addChild(std::make_shared<Clip>())->setName("added");
  scene->gotoAndStop(3);
  std::vector<std::string> order;
  for (const auto& c : scene->children())
    order.push_back(c->name());
  EXPECT_THAT(order, ElementsAre("both", "late", "inner", "added"));
}

// Records the frame actions in the order they run.
struct ActionLog {
  std::vector<std::string> entries;
  // The action keeps a pointer to this log, so the log must stay where it is for as long as a clip
  // may run the action.
  FrameAction note(std::string what) {
    return [this, what](Clip&) { entries.push_back(what); };
  }
};

// Frame 2 of "top" builds "middle", which builds "leaf". The actions then run from the innermost
// clip outwards, so a parent's action finds its children already set up.
TEST(ClipActions, ChildrenRunTheirFirstFrameBeforeTheParentsFrame) {
  Library library = linked({
      {"square", box()},
      {"leaf", timeline(2, {child("dot", "square", 1, 2)})},
      {"middle", timeline(2, {child("leaf", "leaf", 1, 2)})},
      {"top", timeline(2, {child("middle", "middle", 2, 2)})},
  });
  ActionLog log;
  library.bindFrameAction("leaf", 1, log.note("leaf 1"));
  library.bindFrameAction("middle", 1, log.note("middle 1"));
  library.bindFrameAction("top", 1, log.note("top 1"));
  library.bindFrameAction("top", 2, log.note("top 2"));

  const auto top = library.createClip("top");
  // "middle" begins on frame 2, so creating the clip runs nothing but its own first frame.
  EXPECT_THAT(log.entries, ElementsAre("top 1"));
  log.entries.clear();
  top->gotoAndStop(2);
  EXPECT_THAT(log.entries, ElementsAre("leaf 1", "middle 1", "top 2"));
}

TEST(ClipActions, RunOnceOnEntryAndNotForAGoToTheCurrentFrame) {
  Library library = linked({{"c", timeline(3)}});
  ActionLog log;
  library.bindFrameAction("c", 2, log.note("symbol 2"));
  const auto clip = library.createClip("c");
  clip->addFrameAction(2, log.note("instance 2"));

  // Only the first of these calls enters frame 2. The other two find the clip there already and
  // change no more than whether it plays. The symbol's action comes before the instance's.
  clip->gotoAndStop(2);
  clip->gotoAndStop(2);
  clip->gotoAndPlay(2);
  EXPECT_THAT(log.entries, ElementsAre("symbol 2", "instance 2"));
  EXPECT_TRUE(clip->isPlaying()) << "the go-to still sets playing or stopped";
  clip->gotoAndStop(2);
  EXPECT_FALSE(clip->isPlaying());
}

TEST(ClipActions, BoundToASymbolReachEveryInstanceAlsoThoseAlreadyBuilt) {
  Library library = linked({{"c", timeline(2)}});
  // Built before the action is bound. If a clip copied its symbol's actions when it was created,
  // this one would miss it and the log would hold one entry.
  const auto before = library.createClip("c");
  ActionLog log;
  library.bindFrameAction("c", 2, log.note("entered"));
  const auto after = library.createClip("c");
  before->gotoAndStop(2);
  after->gotoAndStop(2);
  EXPECT_EQ(log.entries.size(), 2u);
}

TEST(ClipActions, ThatThrowAreLoggedAndTheOthersStillRun) {
  Library library = linked({{"c", timeline(2)}});
  ActionLog log;
  // The exception must not reach the caller of gotoAndStop(), nor keep the action bound after it
  // from running.
  library.bindFrameAction("c", 2, [](Clip&) { throw std::runtime_error("broken art"); });
  library.bindFrameAction("c", 2, log.note("after"));
  const auto clip = library.createClip("c");
  LogCapture capture;
  clip->gotoAndStop(2);
  EXPECT_THAT(log.entries, ElementsAre("after"));
  EXPECT_TRUE(capture.contains("broken art"));
}

// Entering frame 3 runs its first action, which goes to frame 1 and runs that frame's action at
// once, logging "1". The rest of frame 3's actions follow, although the clip has left it, so "3
// after" comes second. The inner gotoAndStop() also has the last word over the outer
// gotoAndPlay(), so the clip ends up stopped.
TEST(ClipActions, MaySendTheirOwnClipElsewhere) {
  Library library = linked({{"c", timeline(3)}});
  ActionLog log;
  library.bindFrameAction("c", 1, log.note("1"));
  library.bindFrameAction("c", 3, [](Clip& c) { c.gotoAndStop(1); });
  library.bindFrameAction("c", 3, log.note("3 after"));
  const auto clip = library.createClip("c");
  // Drops the "1" that creating the clip has logged.
  log.entries.clear();
  clip->gotoAndPlay(3);
  EXPECT_EQ(clip->currentFrame(), 1);
  EXPECT_FALSE(clip->isPlaying());
  EXPECT_THAT(log.entries, ElementsAre("1", "3 after"));
}

// Three ticks go from 1 to 2, to 3 and back to 1. Frame 1 is entered once at creation and once by
// the loop, which makes 2.
TEST(ClipPlayback, LoopsToFrameOneAndRunsItsActionsAgain) {
  Library library = linked({{"c", timeline(3)}});
  int firstFrames = 0;
  library.bindFrameAction("c", 1, [&](Clip&) { ++firstFrames; });
  const auto clip = library.createClip("c");
  for (int tick = 0; tick < 3; ++tick)
    clip->advance();
  EXPECT_EQ(clip->currentFrame(), 1);
  EXPECT_EQ(firstFrames, 2);
}

TEST(ClipPlayback, StopsOnAStopFrameUnlessAnActionPlaysOn) {
  // The last list given to timeline() holds the stop frames.
  Library library =
      linked({{"stops", timeline(4, {}, {}, {1, 3})}, {"replays", timeline(4, {}, {}, {3})}});
  library.bindFrameAction("replays", 3, [](Clip& c) { c.play(); });
  const auto stops = library.createClip("stops");
  EXPECT_FALSE(stops->isPlaying()) << "frame 1 stops it as it is built";
  // The first two ticks reach frame 3, which stops the clip. The third must leave it there; if it
  // still played it would be on 4.
  stops->play();
  stops->advance();
  stops->advance();
  stops->advance();
  EXPECT_EQ(stops->currentFrame(), 3);
  EXPECT_FALSE(stops->isPlaying());

  const auto replays = library.createClip("replays");
  // The stop of frame 3 takes effect before the frame's actions run, so play() in the action can
  // undo it.
  replays->gotoAndPlay(3);
  EXPECT_TRUE(replays->isPlaying());
}

// A callback clip: rests on frame 1, is played from frame 2 by the scene, and calls the next
// step from its last frame; replayed, it calls again.
TEST(ClipPlayback, ACallbackClipCallsAgainWhenReplayed) {
  Library library = linked({{"callback", timeline(3, {}, {}, {1, 3})}});
  int steps = 0;
  library.bindFrameAction("callback", 3, [&](Clip&) { ++steps; });
  const auto clip = library.createClip("callback");
  for (int round = 1; round <= 2; ++round) {
    // The first tick enters frame 3, which runs the action and stops the clip; the second must not
    // run it again. Going back to frame 1 lets the next round enter frame 3 anew.
    clip->gotoAndPlay(2);
    clip->advance();
    clip->advance();
    EXPECT_EQ(steps, round);
    clip->gotoAndStop(1);
  }
}

// Unlike advance(), nextFrame() does not loop: the second call leaves the clip on frame 2, its
// last.
TEST(ClipPlayback, NextAndPreviousFrameStopAtTheEnds) {
  Library library = linked({{"c", timeline(2)}});
  const auto clip = library.createClip("c");
  clip->prevFrame();
  EXPECT_EQ(clip->currentFrame(), 1);
  EXPECT_FALSE(clip->isPlaying());
  clip->nextFrame();
  clip->nextFrame();
  EXPECT_EQ(clip->currentFrame(), 2);
}

// A label holds from its frame up to the next one, so frame 4 still answers "walk", set on 2, and
// frame 5 changes to "jump".
TEST(ClipLabels, NameTheCurrentFrameOrTheLastLabelledOneBefore) {
  Library library = linked({{"c", timeline(6, {}, {{"walk", 2}, {"jump", 5}})}});
  const auto clip = library.createClip("c");
  clip->stop();
  const struct {
    int frame;
    std::string_view label;
  } cases[] = {{1, ""}, {2, "walk"}, {4, "walk"}, {5, "jump"}, {6, "jump"}};
  for (const auto& c : cases) {
    clip->gotoAndStop(c.frame);
    EXPECT_EQ(clip->currentLabel(), c.label) << "frame " << c.frame;
  }
  clip->gotoAndPlay("walk");
  EXPECT_EQ(clip->currentFrame(), 2);
  EXPECT_TRUE(clip->isPlaying());
  EXPECT_EQ(clip->frameOf("jump"), 5);
  EXPECT_EQ(clip->frameOf("fly"), std::nullopt);
}

TEST(ClipLabels, AGoToNowhereIsLoggedAndChangesNothing) {
  Library library = linked({{"c", timeline(3, {}, {{"walk", 2}})}});
  const auto clip = library.createClip("c");
  clip->setName("hero");
  clip->gotoAndStop(2);
  LogCapture capture;
  // The three targets are an unknown label and the numbers just outside the valid 1 to 3. Each
  // call asks the clip to play, so finding it still stopped shows that a failed go-to leaves that
  // alone too.
  clip->gotoAndPlay("fly");
  clip->gotoAndPlay(0);
  clip->gotoAndPlay(4);
  EXPECT_EQ(clip->currentFrame(), 2);
  EXPECT_FALSE(clip->isPlaying());
  // Asserted, not just expected, because the checks below index into the lines.
  ASSERT_EQ(capture.lines().size(), 3u);
  EXPECT_THAT(capture.lines()[0], ::testing::HasSubstr("no label \"fly\" in \"hero\""));
  EXPECT_THAT(capture.lines()[2], ::testing::HasSubstr("no frame 4"));
}

TEST(ClipKeyframes, MoveAChildLinearlyUntilCodeSetsTheProperty) {
  Timeline art{.totalFrames = 5};
  Instance mover = child("mover", "square", 1, 5);
  mover.keyframes = {{1, Placement{.x = 0, .y = 0}},
                     {5, Placement{.x = 100, .y = 200, .alpha = 0}}};
  art.instances.push_back(mover);
  Library library = linked({{"square", box()}, {"c", art}});
  const auto clip = library.createClip("c");
  const auto object = clip->childByName("mover");

  clip->gotoAndStop(3);
  // Frame 3 is (3 - 1) / (5 - 1) = half way between the keyframes, so x is half of 100, y half of
  // 200, and alpha is half way from 1 to 0.
  EXPECT_DOUBLE_EQ(object->x(), 50);
  EXPECT_DOUBLE_EQ(object->y(), 100);
  EXPECT_DOUBLE_EQ(object->alpha(), 0.5);

  // Setting x takes only x away from the keyframes. At frame 4, three quarters of the way, they
  // would put it at 75, while y goes on to 200 × 3 / 4 = 150.
  object->setX(7);
  clip->gotoAndStop(4);
  EXPECT_EQ(object->x(), 7) << "code has set x: the keyframes leave it alone";
  EXPECT_DOUBLE_EQ(object->y(), 150) << "y still follows them";
}

}  // namespace
}  // namespace rt
