/*
 * Checks that a tween moves one coordinate of an object along the strong ease-out and lands
 * exactly on its target. Tests put shapes on a stage, start tweens with a duration, an optional
 * delay and an arrival callback, and then move the runtime's clock to chosen moments. Frames come
 * every 33.3 ms, so 100 ms is the third frame; at times between frames a test calls update()
 * before it reads the position. Running tweens are told apart by object and axis, which decides
 * whether a new one replaces another or runs beside it.
 */
#include "runtime/tweener.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "runtime/debug_log.h"
#include "runtime/easing.h"
#include "runtime/runtime.h"
#include "runtime/shape.h"

namespace rt {
namespace {

using namespace std::chrono_literals;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

double coordinate(const DisplayObject& object, Axis axis) {
  return axis == Axis::X ? object.x() : object.y();
}

// Where a tween from `from` to `target` begun at `begin` should be at `now`.
double expectedAt(double from, double target, Duration begin, Duration duration, Duration now) {
  // The share of the time that has passed, so duration must not be zero. For a tween from 40 to
  // 100 begun at 90 ms and lasting 200 ms, it is 0.5 at 190 ms, and the result is 40 + 60 ×
  // 0.96875 = 98.125.
  const double t = static_cast<double>((now - begin).count()) / duration.count();
  return from + (target - from) * strongEaseOut(t);
}

class TweenerTest : public ::testing::Test {
 protected:
  // Returns the pointer while the stage holds the object as well, so a test that wants the object
  // gone must drop both.
  std::shared_ptr<Shape> addSquare(double x = 0, double y = 0) {
    auto shape = std::make_shared<Shape>(Shape::Kind::Rectangle, Rect{0, 0, 100, 50});
    shape->setX(x);
    shape->setY(y);
    return runtime.stage().addChild(shape);
  }

  Runtime runtime;
  Tweener& tweener = runtime.tweener();
  Clock& clock = runtime.clock();
  // Names noted by the arrival callbacks in the order they ran, so a test can check the order as
  // well as the count.
  std::vector<std::string> arrivals;
};

TEST_F(TweenerTest, EndsExactlyOnItsTargetOnceItsDurationHasPassed) {
  // Chosen to catch a target that is computed and not assigned: 0.1 + 0.2 is not the double 0.3,
  // and from + (target - from) may round when the two differ greatly in size. A tween from 42 to
  // 42 and one of 0 ms have no way to go, but must still arrive once.
  const struct {
    Axis axis;
    double from;
    double target;
    Duration duration;
  } cases[] = {
      {Axis::X, 0, 0.1 + 0.2, 1s},          {Axis::Y, 13.7, -250.3, 700ms}, {Axis::X, 100, 880, 4s},
      {Axis::Y, -1e-9, 1e9 / 3, 123'457us}, {Axis::X, 42, 42, 300ms},       {Axis::Y, 5, 17.1, 0ms},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << c.from << " to " << c.target << " in " << c.duration.count() << " us");
    Runtime game;
    const auto shape =
        game.stage().addChild(std::make_shared<Shape>(Shape::Kind::Rectangle, Rect{0, 0, 100, 50}));
    c.axis == Axis::X ? shape->setX(c.from) : shape->setY(c.from);
    int arrived = 0;
    double onArrival = 0;
    game.tweener().tween(shape, c.axis, c.target, c.duration, 0ms, [&] {
      ++arrived;
      onArrival = coordinate(*shape, c.axis);
    });
    // The extra 100 ms leave room for a frame after the end, since 123'457 us does not fall on
    // one, and give the 0 ms case time to arrive.
    game.advance(c.duration + 100ms);
    EXPECT_EQ(coordinate(*shape, c.axis), c.target);
    EXPECT_EQ(arrived, 1);
    // The callback noted the position itself, so this fails if it is told before the last step is
    // applied.
    EXPECT_EQ(onArrival, c.target) << "already on the target when told it arrived";
    EXPECT_FALSE(game.tweener().isMoving(*shape, c.axis));
    EXPECT_EQ(game.tweener().count(), 0u);
  }
}

TEST_F(TweenerTest, ArrivesOnTheFrameItsDurationEndsAndNotBefore) {
  const auto shape = addSquare(10);
  int arrived = 0;
  tweener.tween(shape, Axis::X, 73.3, 100ms, 0ms, [&] { ++arrived; });
  // About 67 ms in, one frame before the end.
  runtime.runUntil(runtime.frameTime(2));
  EXPECT_TRUE(tweener.isMoving(*shape, Axis::X));
  // Asking about the other axis shows that a tween answers for its own axis alone.
  EXPECT_FALSE(tweener.isMoving(*shape, Axis::Y));
  EXPECT_NE(shape->x(), 73.3);
  EXPECT_EQ(arrived, 0);
  runtime.runUntil(runtime.frameTime(3));  // exactly 100 ms
  EXPECT_EQ(shape->x(), 73.3);
  EXPECT_EQ(arrived, 1);
}

TEST_F(TweenerTest, MidwayFollowsTheStrongEaseOut) {
  const auto shape = addSquare(0, 500);
  tweener.tween(shape, Axis::X, 1000, 200ms);
  tweener.tween(shape, Axis::Y, 100, 200ms);
  runtime.runUntil(100ms);
  EXPECT_DOUBLE_EQ(shape->x(), 968.75) << "half the time, 0.96875 of the way";
  // Downwards the same share applies: 500 - 387.5 = 112.5.
  EXPECT_DOUBLE_EQ(shape->y(), 500 - 400 * 0.96875);

  // Time-based: between frames, update() puts it where it is at the clock's time.
  for (Duration now : {Duration(125'000), Duration(150'001), Duration(199'999)}) {
    runtime.runUntil(now);
    tweener.update();
    EXPECT_NEAR(shape->x(), expectedAt(0, 1000, 0ms, 200ms, now), 1e-9) << now.count() << " us";
    EXPECT_TRUE(tweener.isMoving(*shape, Axis::X));
  }
}

TEST_F(TweenerTest, WithADelayWaitsThenStartsFromTheValueItHasWhenTheDelayEnds) {
  const auto shape = addSquare(0);
  bool arrived = false;
  // The 90 ms end between the second frame at 67 ms and the third at 100 ms, so the movement
  // begins off the frame grid.
  tweener.tween(shape, Axis::X, 100, 200ms, 90ms, [&] { arrived = true; });
  // Changes the start value after tween() was called. A start value read at the call would be 0;
  // the one read when the delay ends is 40.
  clock.setTimeout(50ms, [&] { shape->setX(40); });  // code moves it while it waits
  runtime.runUntil(runtime.frameTime(1));
  EXPECT_EQ(shape->x(), 0);
  runtime.runUntil(runtime.frameTime(2));
  EXPECT_EQ(shape->x(), 40) << "not moved before the delay is over";

  runtime.runUntil(100ms);  // 10 ms into the movement
  // Counted from the end of the delay, not from the frame that first notices it: 10 of 200 ms have
  // passed.
  EXPECT_NEAR(shape->x(), expectedAt(40, 100, 90ms, 200ms, 100ms), 1e-9);
  runtime.runUntil(190ms);
  // 190 ms is no frame time, so the position is brought up to date by hand; the same holds for 290
  // ms below.
  tweener.update();
  EXPECT_DOUBLE_EQ(shape->x(), 40 + 60 * 0.96875);
  runtime.runUntil(290ms);
  tweener.update();
  EXPECT_EQ(shape->x(), 100);
  EXPECT_TRUE(arrived);
}

TEST_F(TweenerTest, ANewTweenOfTheSameAxisReplacesTheRunningOne) {
  const auto shape = addSquare(0, 0);
  const auto other = addSquare(0, 0);
  tweener.tween(shape, Axis::X, 100, 1s, 0ms, [&] { arrivals.push_back("x, first"); });
  tweener.tween(shape, Axis::Y, 300, 1s, 0ms, [&] { arrivals.push_back("y"); });
  tweener.tween(other, Axis::X, 500, 1s, 0ms, [&] { arrivals.push_back("other x"); });
  runtime.runUntil(runtime.frameTime(6));

  const Duration restart = clock.now();
  const double from = shape->x();
  // If the first tween had not moved it, starting from 0 and starting from its present place would
  // look the same.
  ASSERT_GT(from, 0);
  tweener.tween(shape, Axis::X, -50, 200ms, 0ms, [&] { arrivals.push_back("x, second"); });
  // Two axes of one shape and one axis of the other make three; a fourth would mean that both x
  // tweens were pulling at the same shape.
  EXPECT_EQ(tweener.count(), 3u) << "replaced, not added";
  runtime.runUntil(restart + 100ms);
  EXPECT_NEAR(shape->x(), expectedAt(from, -50, restart, 200ms, restart + 100ms), 1e-9)
      << "from where the first one had put it";
  runtime.advance(2s);
  EXPECT_EQ(shape->x(), -50);
  EXPECT_EQ(shape->y(), 300) << "the other axis ran alongside";
  EXPECT_EQ(other->x(), 500) << "the same axis of another object too";
  // The second x tween ends at 400 ms, the other two together at 1 s, where they report in the
  // order they were started. The replaced tween never reports.
  EXPECT_THAT(arrivals, ElementsAre("x, second", "y", "other x"));
}

TEST_F(TweenerTest, OnAnObjectAlreadyGoneLogsALineAndDoesNothing) {
  std::weak_ptr<DisplayObject> gone;
  {
    auto shape = addSquare();
    gone = shape;
    runtime.stage().removeChild(*shape);
  }
  ASSERT_TRUE(gone.expired());
  LogCapture log;
  bool arrived = false;
  tweener.tween(gone, Axis::X, 100, 100ms, 0ms, [&] { arrived = true; });
  EXPECT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(tweener.count(), 0u);
  runtime.advance(1s);
  EXPECT_FALSE(arrived);
  // Still the one line from the call: nothing was kept that could complain on later frames.
  EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(TweenerTest, AnObjectThatGoesAwayMidTweenEndsItQuietly) {
  auto leaving = addSquare();
  const auto staying = addSquare();
  bool leavingArrived = false;
  bool stayingArrived = false;
  tweener.tween(leaving, Axis::X, 100, 300ms, 0ms, [&] { leavingArrived = true; });
  tweener.tween(staying, Axis::Y, 100, 300ms, 0ms, [&] { stayingArrived = true; });
  runtime.advance(100ms);
  LogCapture log;
  runtime.stage().removeChild(*leaving);
  // With the stage's hold gone too, this destroys the shape 100 ms into its 300. A tweener that
  // kept its objects alive would carry on, and leavingArrived would turn true.
  leaving.reset();
  runtime.advance(1s);
  // Unlike starting on an object that is gone, losing one on the way is normal and leaves no line
  // in the log.
  EXPECT_THAT(log.lines(), IsEmpty());
  EXPECT_FALSE(leavingArrived);
  EXPECT_TRUE(stayingArrived);
  EXPECT_EQ(staying->y(), 100);
  EXPECT_EQ(tweener.count(), 0u);
}

TEST_F(TweenerTest, TheArrivalCallbackMayStartTheNextTween) {
  const auto shape = addSquare(0, 0);
  // Back and forth on the axis that just arrived, and once on the other one.
  tweener.tween(shape, Axis::X, 200, 100ms, 0ms, [&] {
    arrivals.push_back("there");
    EXPECT_EQ(shape->x(), 200);
    // Started from inside the callback for the same object and axis, so the tweener has to cope
    // with a change to its running tweens while it is ending one.
    tweener.tween(shape, Axis::X, 0, 100ms, 0ms, [&] {
      arrivals.push_back("back");
      tweener.tween(shape, Axis::Y, 75, 100ms, 0ms, [&] { arrivals.push_back("down"); });
    });
  });
  // The first tween ends at 100 ms, so the way back has run for 10 ms.
  runtime.advance(110ms);
  EXPECT_THAT(arrivals, ElementsAre("there"));
  EXPECT_TRUE(tweener.isMoving(*shape, Axis::X)) << "the new tween survives the old one's end";
  EXPECT_EQ(tweener.count(), 1u);
  // The way back ends at 200 ms and the way down, begun by its callback, at 300 ms.
  runtime.advance(1s);
  EXPECT_THAT(arrivals, ElementsAre("there", "back", "down"));
  EXPECT_EQ(shape->x(), 0);
  EXPECT_EQ(shape->y(), 75);
  EXPECT_EQ(tweener.count(), 0u);
}

}  // namespace
}  // namespace rt
