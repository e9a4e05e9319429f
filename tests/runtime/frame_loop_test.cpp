/*
 * Checks how the runtime turns elapsed time into frames and what happens, in which order, inside a
 * frame. Tests move time by hand with advance or runNextFrame, so results depend on the simulated
 * clock and not on real time. Within a frame the expected order is due timers, timelines with
 * their frame actions, enterFrame listeners, tweens and then transitions. Listeners and callbacks
 * append to a list that is compared with that order, or clips are asked for their current frame.
 * Tests that loop over cases build a new runtime for each one, so that no clock or stage state
 * carries over.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/library.h"
#include "runtime/runtime.h"
#include "runtime/shape.h"
#include "tests/support/art.h"

namespace rt {
namespace {

using namespace std::chrono_literals;
using test::box;
using test::child;
using test::linked;
using test::timeline;
using ::testing::ElementsAre;

// The count is in microseconds, so "before" at 10 ms becomes "before@10000".
std::string at(const std::string& what, Duration time) {
  return what + "@" + std::to_string(time.count());
}

std::shared_ptr<Shape> square() {
  return std::make_shared<Shape>(Shape::Kind::Rectangle, Rect{0, 0, 100, 50});
}

// Notes who got the frame tick, in order.
class FrameLoopTest : public ::testing::Test {
 protected:
  // The listener name is the same for all objects, and a name registered again for the same type
  // adds nothing, so call this once per object.
  void listen(DisplayObject& object, std::string name) {
    object.addEventListener(events::enterFrame, "note",
                            [this, name](Event&) { seen.push_back(name); });
  }
  // Reads the clock when the callback runs, not when it is created, so the entry shows the time at
  // which a timer really fired.
  std::function<void()> noteNow(std::string what) {
    return [this, what] { seen.push_back(at(what, runtime.clock().now())); };
  }

  // Declared before stage, whose initialiser asks it for the stage it refers to.
  Runtime runtime;
  Stage& stage = runtime.stage();
  std::vector<std::string> seen;
};

TEST(FrameTimes, AdvancingRunsExactlyTheFramesDueWithinTheSpan) {
  // The spans sit on both sides of a due time. At 30 frames per second frame 1 is due after about
  // 33.3 ms, so 33 ms gives none and 34 ms gives one; at 24 it is due after about 41.7 ms. A frame
  // due exactly at the end counts: 100 ms includes frame 3.
  const struct {
    double frameRate;
    Duration span;
    std::uint64_t frames;
  } cases[] = {
      {30, 0ms, 0}, {30, 33ms, 0},  {30, 34ms, 1},   {30, 100ms, 3},
      {30, 1s, 30}, {30, 10s, 300}, {24, 41ms, 0},   {24, 42ms, 1},
      {24, 1s, 24}, {60, 1s, 60},   {30, 999ms, 29}, {30, 1001ms, 30},
  };
  for (const auto& c : cases) {
    Runtime runtime({.frameRate = c.frameRate});
    runtime.advance(c.span);
    EXPECT_EQ(runtime.frames(), c.frames) << c.frameRate << " fps, " << c.span.count() << " us";
    // The clock goes to the end of the span, not just to the last frame that ran.
    EXPECT_EQ(runtime.clock().now(), c.span);
  }
}

TEST(FrameTimes, SmallStepsAddUpToTheSameFrames) {
  Runtime runtime;
  // A thousand steps of 1 ms make one second and thirty frames, although no step is as long as a
  // frame. Time left over between frames must be carried on and not dropped.
  for (int step = 0; step < 1000; ++step)
    runtime.advance(1ms);
  EXPECT_EQ(runtime.frames(), 30u);
  // Three times 333,333 us is 999,999 us, which leaves the clock one microsecond short of two
  // seconds.
  for (int step = 0; step < 3; ++step)
    runtime.advance(Duration(333'333));
  EXPECT_EQ(runtime.frames(), 59u) << "frame 60 is due at 2 s, a microsecond later";
  runtime.advance(1us);
  EXPECT_EQ(runtime.frames(), 60u);
}

TEST_F(FrameLoopTest, FrameKRunsAtKThirtiethsOfASecond) {
  std::vector<Duration> times;
  stage.addEventListener(events::enterFrame, "time",
                         [&](Event&) { times.push_back(runtime.clock().now()); });
  runtime.advance(2s);
  // Asserted rather than expected, because the loop below indexes up to the sixtieth entry.
  ASSERT_EQ(times.size(), 60u);
  for (std::uint64_t k = 1; k <= 60; ++k) {
    // Frames are counted from 1 and the vector from 0, hence k - 1.
    EXPECT_EQ(times[k - 1], runtime.frameTime(k)) << "frame " << k;
    // Most due times are no whole number of microseconds, such as 33,333.33 for frame 1, so each
    // may be off by less than one. The error must not add up: frame 30 is due at exactly one
    // second.
    EXPECT_LT(std::abs(static_cast<double>(runtime.frameTime(k).count()) - k * 1e6 / 30), 1)
        << "frame " << k;
  }
  EXPECT_EQ(runtime.frameTime(30), 1s);
}

TEST_F(FrameLoopTest, TimersRunAtTheirOwnTimeBetweenFramesAndBeforeAFrameDueWithThem) {
  Clock& clock = runtime.clock();
  stage.addEventListener(events::enterFrame, "note", [&](Event&) {
    // The count already includes the running frame, so the listener sees 1 during frame 1.
    seen.push_back(at("frame " + std::to_string(runtime.frames()), clock.now()));
    // A zero delay set from inside a frame does not run within it; the expected list has it one
    // microsecond later.
    if (runtime.frames() == 1) clock.setTimeout(0ms, noteNow("queued by frame 1"));
  });
  // The timers are set out of order, the latest first, so that the result can only come from their
  // due times. The 50 ms one falls between frame 1 at about 33.3 ms and frame 2 at about 66.7 ms.
  clock.setTimeout(runtime.frameTime(3), noteNow("timer due with frame 3"));
  clock.setTimeout(50ms, [&] {
    seen.push_back(at("between, after frame " + std::to_string(runtime.frames()), clock.now()));
  });
  clock.setTimeout(runtime.frameTime(1), noteNow("timer due with frame 1"));
  // Frame 3 is due at exactly 100 ms, so both it and the timer that shares its time belong to this
  // span.
  runtime.advance(100ms);
  const Duration frame1 = runtime.frameTime(1);
  EXPECT_THAT(seen,
              ElementsAre(at("timer due with frame 1", frame1), at("frame 1", frame1),
                          at("queued by frame 1", frame1 + 1us), at("between, after frame 1", 50ms),
                          at("frame 2", runtime.frameTime(2)), at("timer due with frame 3", 100ms),
                          at("frame 3", 100ms)));
}

TEST_F(FrameLoopTest, AFrameRunsTimelinesThenEnterFrameThenTweensThenTransitions) {
  Library library = linked({{"c", timeline(3)}});
  library.bindFrameAction("c", 2, [&](Clip&) { seen.push_back("timeline 2"); });
  library.bindFrameAction("c", 3, [&](Clip&) { seen.push_back("timeline 3"); });
  const auto clip = library.createClip("c", &stage);
  // Starts at x 0, which is what the first enterFrame must still see.
  const auto mover = stage.addChild(square());
  listen(stage, "enterFrame stage");
  listen(*clip, "enterFrame clip");
  std::vector<double> xSeenByEnterFrame;
  mover->addEventListener(events::enterFrame, "x",
                          [&](Event&) { xSeenByEnterFrame.push_back(mover->x()); });
  // Both end within frame 2.
  runtime.tweener().tween(mover, Axis::X, 100, 50ms, 0ms, [&] { seen.push_back("tween"); });
  runtime.transitions().start(mover, {.kind = TransitionKind::Fade, .duration = 50ms},
                              [&] { seen.push_back("transition"); });

  runtime.runNextFrame();
  // A new clip stands on frame 1, so the first tick takes it to frame 2 and runs that action.
  EXPECT_THAT(seen, ElementsAre("timeline 2", "enterFrame stage", "enterFrame clip"));
  // Kept for the comparison at the end. Tweens run after enterFrame, so the listener reads 0 in
  // the first frame and this value in the second.
  const double xAfterFrame1 = mover->x();
  EXPECT_GT(xAfterFrame1, 0);
  EXPECT_LT(mover->alpha(), 1);
  seen.clear();
  runtime.runNextFrame();
  EXPECT_THAT(seen, ElementsAre("timeline 3", "enterFrame stage", "enterFrame clip", "tween",
                                "transition"));
  EXPECT_THAT(xSeenByEnterFrame, ElementsAre(0, xAfterFrame1))
      << "enterFrame sees the tweens where the previous frame left them";
}

TEST_F(FrameLoopTest, EnterFrameGoesToTheStageFirstThenInDisplayOrder) {
  const auto outer = stage.addChild(std::make_shared<Container>());
  const auto lower = outer->addChild(square());
  const auto upper = outer->addChild(square());
  const auto top = stage.addChild(square());
  // Has a listener but no place on the stage, so its name must not turn up.
  const auto offStage = std::make_shared<Container>();
  // Listeners added in another order than the display order.
  listen(*top, "top");
  listen(*upper, "upper");
  listen(*offStage, "off stage");
  listen(*lower, "lower");
  listen(*outer, "outer");
  listen(stage, "stage");
  // The walk goes depth first with parents before children: outer, then lower and upper inside it,
  // then top, whatever order the listeners were added in.
  runtime.runNextFrame();
  EXPECT_THAT(seen, ElementsAre("stage", "outer", "lower", "upper", "top"));
}

TEST_F(FrameLoopTest, AnObjectRemovedDuringAFrameGetsNoEnterFrameAfterwards) {
  Library library = linked({{"square", box()}, {"scene", timeline(3, {child("early", "square")})}});
  const struct {
    const char* how;
    std::function<void(Clip& scene, DisplayObject& shape, Container& holder)> arrange;
  } cases[] = {
      {"by an earlier enterFrame listener",
       [](Clip& scene, DisplayObject& shape, Container& holder) {
         // The scene was added to the stage before the shape and the holder, so its listeners run
         // while those two are still waiting for their tick.
         scene.addEventListener(events::enterFrame, "remove",
                                [shape = &shape, holder = &holder](Event&) {
                                  // An enterFrame listener can run again on a later tick, when the
                                  // object no longer has a parent, so this is checked before
                                  // removing.
                                  if (Container* parent = shape->parent())
                                    parent->removeChild(*shape);
                                  if (Container* parent = holder->parent())
                                    parent->removeChild(*holder);
                                });
       }},
      {"by a frame action",
       [](Clip& scene, DisplayObject& shape, Container& holder) {
         // Runs as the scene enters frame 2, in the timeline step, so both objects are gone before
         // any enterFrame listener is called.
         scene.addFrameAction(2, [shape = &shape, holder = &holder](Clip&) {
           shape->parent()->removeChild(*shape);
           holder->parent()->removeChild(*holder);
         });
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    Runtime game;
    std::vector<std::string> got;
    auto note = [&got](DisplayObject& object, std::string name) {
      object.addEventListener(events::enterFrame, "note",
                              [&got, name](Event&) { got.push_back(name); });
    };
    const auto scene = library.createClip("scene", &game.stage());
    const auto shape = game.stage().addChild(square());
    const auto holder = game.stage().addChild(std::make_shared<Container>());
    // Not removed itself; it leaves the stage together with its holder and must be skipped for
    // that reason.
    const auto inside = holder->addChild(square());
    const auto early = scene->childByName("early");
    ASSERT_TRUE(early);
    note(*scene, "scene");
    note(*early, "early");  // its span ends as the scene enters frame 2
    note(*shape, "shape");
    note(*holder, "holder");
    note(*inside, "inside");
    c.arrange(*scene, *shape, *holder);
    game.runNextFrame();
    EXPECT_THAT(got, ElementsAre("scene"));
  }
}

TEST_F(FrameLoopTest, ClipsBuiltDuringAFrameWaitForTheNextOneToAdvance) {
  const struct {
    const char* how;
    const char* path;  // where the new clip is, from the stage
    std::function<void(Runtime&, const Library&)> arrange;
  } cases[] = {
      {"by a frame action, on the stage", "built",
       [](Runtime& game, const Library& library) {
         // The new clip becomes a sibling of its maker while timelines are being advanced, so a
         // walk that picked up fresh children could move it on within the same tick.
         library.createClip("maker", &game.stage())
             ->addFrameAction(2, [stage = &game.stage(), art = &library](Clip&) {
               art->createClip("c", stage)->setName("built");
             });
       }},
      {"by a frame action, inside the clip that advances", "maker.built",
       [](Runtime& game, const Library& library) {
         const auto maker = library.createClip("maker", &game.stage());
         maker->setName("maker");
         maker->addFrameAction(
             2, [art = &library](Clip& self) { art->createClip("c", &self)->setName("built"); });
       }},
      {"by its parent's timeline", "holder.inner",
       [](Runtime& game, const Library& library) {
         // The holder's first tick takes it to frame 2, where the span of inner begins, so here
         // the timeline does the building.
         library.createClip("holder", &game.stage())->setName("holder");
       }},
      {"by an enterFrame listener", "built",
       [](Runtime& game, const Library& library) {
         game.stage().addEventListener(
             events::enterFrame, "build", [runtime = &game, art = &library](Event&) {
               // The listener runs on both ticks of the test; the check keeps it from building a
               // second clip of the same name on the second one.
               if (runtime->frames() == 1)
                 art->createClip("c", &runtime->stage())->setName("built");
             });
       }},
  };
  // Lives outside the loop and so outlasts each game, whose actions and listeners keep its
  // address.
  Library library = linked({{"c", timeline(3)},
                            {"maker", timeline(2, {}, {}, {2})},
                            {"holder", timeline(3, {child("inner", "c", 2, 3)}, {}, {3})}});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    Runtime game;
    c.arrange(game, library);
    game.runNextFrame();
    const auto built = game.stage().find(c.path);
    // Stops the test before the dereference below if the path led nowhere or to something that is
    // not a clip.
    ASSERT_TRUE(built && built->asClip());
    Clip& clip = *built->asClip();
    EXPECT_EQ(clip.currentFrame(), 1) << "built in frame 1";
    game.runNextFrame();
    EXPECT_EQ(clip.currentFrame(), 2);
  }
}

TEST_F(FrameLoopTest, RunNextFrameRunsUpToAndIncludingTheNextFrame) {
  Clock& clock = runtime.clock();
  listen(stage, "frame");
  clock.setTimeout(10ms, noteNow("before"));
  clock.setTimeout(runtime.frameTime(1), noteNow("with frame 1"));
  // Due one microsecond after the frame, so it must be missing from the list: the run ends at the
  // frame's own time.
  clock.setTimeout(runtime.frameTime(1) + 1us, noteNow("just after"));
  runtime.runNextFrame();
  EXPECT_EQ(runtime.frames(), 1u);
  EXPECT_EQ(clock.now(), runtime.frameTime(1));
  EXPECT_THAT(seen,
              ElementsAre(at("before", 10ms), at("with frame 1", runtime.frameTime(1)), "frame"));

  // Leaves the clock between frames 1 and 2. The next run then ends at the time of frame 2, not a
  // whole frame interval after the current time.
  runtime.advance(10ms);
  runtime.runNextFrame();
  EXPECT_EQ(runtime.frames(), 2u);
  EXPECT_EQ(clock.now(), runtime.frameTime(2));
  runtime.runNextFrame();
  EXPECT_EQ(clock.now(), runtime.frameTime(3)) << "from a frame's own time, the one after it";
}

TEST_F(FrameLoopTest, NestedClipsPlayIndependentlyOfTheirParents) {
  // The inner clip's span covers all six frames, so a playing parent neither removes it nor places
  // it anew while its frames are counted.
  Library library =
      linked({{"spinner", timeline(6)}, {"outer", timeline(6, {child("inner", "spinner", 1, 6)})}});
  const struct {
    bool parentPlays;
    bool childPlays;
    int parentFrame;
    int childFrame;
  } cases[] = {{false, true, 1, 3}, {true, false, 3, 1}, {true, true, 3, 3}, {false, false, 1, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << "parent plays " << c.parentPlays << ", child plays " << c.childPlays);
    Runtime game;
    const auto outer = library.createClip("outer", &game.stage());
    Clip* inner = outer->childByName("inner")->asClip();
    ASSERT_TRUE(inner);
    c.parentPlays ? outer->play() : outer->stop();
    c.childPlays ? inner->play() : inner->stop();
    // Twice the rounded time of frame 1 can fall just short of frame 2, so a microsecond is added.
    // Two ticks take a playing clip from frame 1 to 3 and leave a stopped one on 1.
    game.advance(2 * game.frameTime(1) + 1us);
    ASSERT_EQ(game.frames(), 2u);
    EXPECT_EQ(outer->currentFrame(), c.parentFrame);
    EXPECT_EQ(inner->currentFrame(), c.childFrame) << "one frame on per frame tick";
  }
}

TEST_F(FrameLoopTest, PlayingClipsAnywhereOnTheStageAdvanceAndThoseOffItDoNot) {
  Library library = linked({{"c", timeline(5)}});
  const auto root = library.createClip("c");
  stage.setRoot(root);
  const auto holder = stage.addChild(std::make_shared<Container>());
  // The parent is handed over as a raw pointer; holder owns that container and keeps it alive.
  const auto deep = library.createClip("c", holder->addChild(std::make_shared<Container>()).get());
  const auto offStage = library.createClip("c");
  // Three frames fall within 100 ms, so clips on the stage go from frame 1 to 4, whether they are
  // its root or two containers deep. With five frames in the timeline none of them reaches its
  // end.
  runtime.advance(100ms);
  EXPECT_EQ(root->currentFrame(), 4);
  EXPECT_EQ(deep->currentFrame(), 4);
  EXPECT_EQ(offStage->currentFrame(), 1);
}

}  // namespace
}  // namespace rt
