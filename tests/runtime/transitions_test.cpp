/*
 * Runs fly, zoom and fade both ways and photo inwards on a scaled, half-transparent box, and
 * checks where they start, how they move and what they leave behind. A test builds a Transition
 * with in() or out(), puts a box of matching visibility on a stage with place(), hands both to
 * start() and then drives the clock. advance() and runUntil() run the frames that move the box,
 * while a bare update() applies the state for the clock's present time. At the end the box is
 * compared with Own: a transition may change visibility for good, but it has to give back every
 * animated value exactly.
 */
#include "runtime/transitions.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "runtime/debug_log.h"
#include "runtime/easing.h"
#include "runtime/runtime.h"
#include "runtime/shape.h"

namespace rt {
namespace {

using namespace std::chrono_literals;

// How far outside the stage "just outside" may be.
constexpr double kJustOff = 1;

// An object's own placement, away from every default so that restoring a default shows.
struct Own {
  // The odd fractions make leftovers visible: a value that was eased back and ended a rounding
  // step away fails the exact comparison in expectOwn().
  double x = 300.3;
  double y = 200.7;
  double scaleX = 1.5;
  double scaleY = 2;
  double alpha = 0.8;
  double brightness = 0;
};

// The switch has no default label, so a compiler that warns about unhandled enumerators points
// here when a kind is added. The return after it covers values outside the enumeration.
const char* nameOf(TransitionKind kind) {
  switch (kind) {
    case TransitionKind::Fly:
      return "fly";
    case TransitionKind::Zoom:
      return "zoom";
    case TransitionKind::Fade:
      return "fade";
    case TransitionKind::Photo:
      return "photo";
  }
  return "?";
}

// Labels a case in a failure message: in(Fly, 4) gives "fly in from 4", out(Zoom) gives "zoom
// out". The start point is printed for fly alone, the one kind whose tests vary it.
std::string describe(const Transition& t) {
  return std::string(nameOf(t.kind)) + (t.direction == TransitionDirection::In ? " in" : " out") +
         (t.kind == TransitionKind::Fly ? " from " + std::to_string(t.startPoint) : "");
}

// The 200 ms are relied on by the tests that look at a moment midway: 100 ms is half the time, and
// the eased values are worked out from that. Fly cases pass their own start point; the default 5
// is the middle of the keypad and names no side.
Transition in(TransitionKind kind, int startPoint = 5) {
  return {.kind = kind,
          .direction = TransitionDirection::In,
          .duration = 200ms,
          .startPoint = startPoint};
}
Transition out(TransitionKind kind, int startPoint = 5) {
  return {.kind = kind,
          .direction = TransitionDirection::Out,
          .duration = 200ms,
          .startPoint = startPoint};
}

// Compares with EXPECT_EQ, not a tolerance, because the end of a transition must put back the
// stored value and not the last eased one.
void expectOwn(const DisplayObject& object, const Own& own) {
  EXPECT_EQ(object.x(), own.x);
  EXPECT_EQ(object.y(), own.y);
  EXPECT_EQ(object.scaleX(), own.scaleX);
  EXPECT_EQ(object.scaleY(), own.scaleY);
  EXPECT_EQ(object.alpha(), own.alpha);
  EXPECT_EQ(object.brightness(), own.brightness);
}

// Holds a runtime for the tests that need one object, and place() for all of them. Tests that loop
// over cases mostly build a Runtime per case instead, so that each starts at time zero with no
// transition left from the case before.
class TransitionsTest : public ::testing::Test {
 protected:
  // A 100 × 50 box at its own placement; shown for "out", hidden for "in".
  std::shared_ptr<Shape> place(Container& parent, const Transition& transition) {
    // With the scales of 1.5 and 2 the box covers 150 × 100 in its parent, from (300.3, 200.7) to
    // (450.3, 300.7), so it lies well inside the stage before it flies.
    auto shape = std::make_shared<Shape>(Shape::Kind::Rectangle, Rect{0, 0, 100, 50});
    shape->setX(own.x);
    shape->setY(own.y);
    shape->setScaleX(own.scaleX);
    shape->setScaleY(own.scaleY);
    shape->setAlpha(own.alpha);
    shape->setBrightness(own.brightness);
    // The opposite of the state the transition should end in, so a transition that never touched
    // visibility would fail.
    shape->setVisible(transition.direction == TransitionDirection::Out);
    return parent.addChild(shape);
  }
  std::shared_ptr<Shape> place(const Transition& transition) {
    return place(runtime.stage(), transition);
  }

  Own own;
  Runtime runtime;
  // Refers into runtime, so it has to be declared after it: members are initialised in the order
  // of their declaration.
  Transitions& transitions = runtime.transitions();
};

TEST_F(TransitionsTest, EachKindAndDirectionEndsInItsOwnState) {
  const Transition cases[] = {
      in(TransitionKind::Fly, 4),  in(TransitionKind::Fly, 9), out(TransitionKind::Fly, 6),
      out(TransitionKind::Fly, 2), in(TransitionKind::Zoom),   out(TransitionKind::Zoom),
      in(TransitionKind::Fade),    out(TransitionKind::Fade),  in(TransitionKind::Photo),
  };
  for (const Transition& transition : cases) {
    SCOPED_TRACE(describe(transition));
    Runtime game;
    auto shape = place(game.stage(), transition);
    int done = 0;
    game.transitions().start(shape, transition, [&] { ++done; });
    // Asked straight after start(), before a frame has run: a transition counts as running from
    // the call on.
    EXPECT_TRUE(game.transitions().isRunning(*shape, transition.kind));
    // Five times the duration, so a callback that ran again on later frames would push done above
    // 1.
    game.advance(1s);
    EXPECT_EQ(shape->visible(), transition.direction == TransitionDirection::In)
        << "in: shown; out: hidden";
    // Holds for the out direction too: a faded-out box is hidden but has its alpha of 0.8 back, so
    // showing it again needs no repair.
    expectOwn(*shape, own);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(game.transitions().isRunning(*shape, transition.kind));
    EXPECT_EQ(game.transitions().count(), 0u);
  }
}

TEST_F(TransitionsTest, FlyInStartsJustOutsideTheStageOnTheStartPointsSide) {
  const double width = runtime.stage().stageWidth();
  const double height = runtime.stage().stageHeight();
  // The start points are laid out as on a telephone: 1 to 3 along the top, 7 to 9 along the
  // bottom. 5 is left out because it lies on no side. Corners set two flags, so 7 must be off the
  // left and the bottom edge at once.
  const struct {
    int startPoint;
    bool left, right, above, below;  // outside that edge; a side not named keeps its place
  } cases[] = {
      {1, true, false, true, false},  {2, false, false, true, false}, {3, false, true, true, false},
      {4, true, false, false, false}, {6, false, true, false, false}, {7, true, false, false, true},
      {8, false, false, false, true}, {9, false, true, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "start point " << c.startPoint);
    Runtime game;
    auto shape = place(game.stage(), in(TransitionKind::Fly, c.startPoint));
    // Taken before start(), while the box is still at home, to compare the axis that must not
    // move.
    const Rect home = *shape->bounds();
    game.transitions().start(shape, in(TransitionKind::Fly, c.startPoint));
    // No time has passed since start(), so this update shows the very first state of the movement.
    game.transitions().update();
    EXPECT_TRUE(shape->visible());
    const Rect box = *shape->bounds();
    if (c.left) {
      // The two checks together pin the right edge between -1 and 0: fully out of sight, yet near
      // enough that the flight begins to show at once.
      EXPECT_LE(box.right, 0);
      EXPECT_GE(box.right, -kJustOff);
    } else if (c.right) {
      EXPECT_GE(box.left, width);
      EXPECT_LE(box.left, width + kJustOff);
    } else {
      EXPECT_DOUBLE_EQ(box.left, home.left);
    }
    if (c.above) {
      EXPECT_LE(box.bottom, 0);
      EXPECT_GE(box.bottom, -kJustOff);
    } else if (c.below) {
      EXPECT_GE(box.top, height);
      EXPECT_LE(box.top, height + kJustOff);
    } else {
      EXPECT_DOUBLE_EQ(box.top, home.top);
    }
  }
}

TEST_F(TransitionsTest, ZoomFadeAndPhotoInStartFromNothingShown) {
  // Pairs a transition with the one property it animates. Zoom and fade begin at 0, but photo
  // begins at brightness 1 and comes down to the box's own 0.
  const struct {
    Transition transition;
    std::function<void(const DisplayObject&)> check;
  } cases[] = {
      {in(TransitionKind::Zoom),
       [](const DisplayObject& o) {
         EXPECT_EQ(o.scaleX(), 0);
         EXPECT_EQ(o.scaleY(), 0);
       }},
      {in(TransitionKind::Fade), [](const DisplayObject& o) { EXPECT_EQ(o.alpha(), 0); }},
      {in(TransitionKind::Photo), [](const DisplayObject& o) { EXPECT_EQ(o.brightness(), 1); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(describe(c.transition));
    Runtime game;
    auto shape = place(game.stage(), c.transition);
    game.transitions().start(shape, c.transition);
    game.transitions().update();
    // The box was placed hidden, so start() or the first update has to show it, or the movement
    // would run unseen.
    EXPECT_TRUE(shape->visible());
    c.check(*shape);
  }
}

TEST_F(TransitionsTest, MoveWithTheStrongEaseOut) {
  using Value = std::function<double(const DisplayObject&)>;
  const Value x = [](const DisplayObject& o) { return o.x(); };
  const Value scaleY = [](const DisplayObject& o) { return o.scaleY(); };
  const Value alpha = [](const DisplayObject& o) { return o.alpha(); };
  const Value brightness = [](const DisplayObject& o) { return o.brightness(); };
  // Each row names the property to read and the two ends of its way. Zoom is read through scaleY
  // alone, whose own value of 2 differs from that of scaleX.
  const struct {
    Transition transition;
    Value value;
    std::optional<double> from;  // none: wherever it starts
    double to;
  } cases[] = {
      {in(TransitionKind::Fly, 4), x, std::nullopt, own.x},
      {in(TransitionKind::Zoom), scaleY, 0, own.scaleY},
      {out(TransitionKind::Zoom), scaleY, own.scaleY, 0},
      {in(TransitionKind::Fade), alpha, 0, own.alpha},
      {out(TransitionKind::Fade), alpha, own.alpha, 0},
      {in(TransitionKind::Photo), brightness, 1, own.brightness},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(describe(c.transition));
    Runtime game;
    auto shape = place(game.stage(), c.transition);
    game.transitions().start(shape, c.transition);
    game.transitions().update();
    // Fly has no fixed start value, since it depends on the box and the stage, so it is read from
    // the object after the first update. In the other rows the next line is a real check of the
    // start.
    const double from = c.from.value_or(c.value(*shape));
    EXPECT_DOUBLE_EQ(c.value(*shape), from);
    // The bare numbers are microseconds. 150'001 falls between two frames, and 199'999 is the last
    // microsecond before the end, when the value must still be the eased one.
    for (Duration now : {Duration(50ms), Duration(100ms), Duration(150'001), Duration(199'999)}) {
      game.runUntil(now);
      // runUntil() leaves the object where the last frame put it, so between frames an update is
      // needed to bring it to the clock's time.
      game.transitions().update();
      // At 100 ms the fraction is 0.5 and the eased share 0.96875. Fade in then stands at 0.8 ×
      // 0.96875 = 0.775, and fade out at 0.8 - 0.775 = 0.025.
      const double eased = strongEaseOut(static_cast<double>(now.count()) / 200'000);
      EXPECT_NEAR(c.value(*shape), from + (c.to - from) * eased, 1e-9) << now.count() << " us";
    }
  }
}

TEST_F(TransitionsTest, ARestartedTransitionReplacesTheRunningOneAndKeepsTheOwnPlacement) {
  const Transition cases[] = {
      in(TransitionKind::Zoom),  out(TransitionKind::Zoom),  in(TransitionKind::Fade),
      out(TransitionKind::Fade), in(TransitionKind::Fly, 4), out(TransitionKind::Fly, 6),
      in(TransitionKind::Photo),
  };
  for (const Transition& transition : cases) {
    SCOPED_TRACE(describe(transition));
    Runtime game;
    auto shape = place(game.stage(), transition);
    int done = 0;
    // Started without a callback, so done below counts the second start alone.
    game.transitions().start(shape, transition);
    game.runUntil(100ms);  // halfway: the object is off its own placement now
    // The object is mid-way here, and its present state must not be taken for its own. A zoom in
    // that did so would end at scaleX 1.5 × 0.96875 = 1.453125 instead of 1.5.
    game.transitions().start(shape, transition, [&] { ++done; });
    EXPECT_EQ(game.transitions().count(), 1u);
    game.advance(1s);
    EXPECT_EQ(shape->visible(), transition.direction == TransitionDirection::In);
    expectOwn(*shape, own);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(game.transitions().count(), 0u);
  }
}

// A running transition is told apart by object and kind together, so a fade leaves a zoom on the
// same box alone, while a second zoom would replace it.
TEST_F(TransitionsTest, DifferentKindsOnOneObjectRunAlongside) {
  auto shape = place(in(TransitionKind::Zoom));
  transitions.start(shape, in(TransitionKind::Zoom));
  transitions.start(shape, in(TransitionKind::Fade));
  EXPECT_EQ(transitions.count(), 2u);
  runtime.runUntil(100ms);
  // Half the time gives 0.96875 of the way from 0, for both properties on the same frame.
  EXPECT_DOUBLE_EQ(shape->scaleX(), own.scaleX * 0.96875);
  EXPECT_DOUBLE_EQ(shape->alpha(), own.alpha * 0.96875);
  runtime.advance(1s);
  expectOwn(*shape, own);
}

TEST_F(TransitionsTest, UnderAScaledOffsetParentFliesInTheParentsCoordinates) {
  // A point x of the parent lies at 100 + 2x on the stage. The box is 150 wide in the parent, so
  // its right edge meets the stage's left edge at x = -200: 100 + 2 × (-200 + 150) = 0. Flying
  // from x = -150, as if there were no parent, would leave the edge at 100, in plain sight.
  const auto parent = runtime.stage().addChild(std::make_shared<Container>());
  parent->setX(100);
  parent->setY(50);
  parent->setScaleX(2);
  parent->setScaleY(2);
  const struct { int startPoint; } cases[] = {{4}, {8}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "start point " << c.startPoint);
    auto shape = place(*parent, in(TransitionKind::Fly, c.startPoint));
    const Rect home = *shape->bounds();
    transitions.start(shape, in(TransitionKind::Fly, c.startPoint));
    transitions.update();
    const Rect box = *shape->bounds();
    if (c.startPoint == 4) {
      EXPECT_LE(box.right, 0);
      EXPECT_GE(box.right, -kJustOff) << "just off the left edge of the stage, not further";
      EXPECT_DOUBLE_EQ(box.top, home.top);
    } else {
      EXPECT_GE(box.top, runtime.stage().stageHeight());
      EXPECT_LE(box.top, runtime.stage().stageHeight() + kJustOff);
      EXPECT_DOUBLE_EQ(box.left, home.left);
    }
    // The cases share one runtime here, so the flight has to end and the box has to go before the
    // next case begins.
    runtime.advance(1s);
    expectOwn(*shape, own);
    parent->removeChild(*shape);
  }
}

TEST_F(TransitionsTest, AStartPointOffTheKeypadLogsALineAndDoesNothing) {
  for (int startPoint : {0, 10, -1}) {
    SCOPED_TRACE(::testing::Message() << "start point " << startPoint);
    Runtime game;
    auto shape = place(game.stage(), in(TransitionKind::Fly, startPoint));
    // Created after the box is placed, so that the one line counted below comes from start().
    LogCapture log;
    bool done = false;
    game.transitions().start(shape, in(TransitionKind::Fly, startPoint), [&] { done = true; });
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(game.transitions().count(), 0u);
    game.advance(1s);
    EXPECT_FALSE(done);
    // The box stays hidden as it was placed: a refused transition does not even apply its end
    // state.
    EXPECT_FALSE(shape->visible());
    expectOwn(*shape, own);
  }
}

TEST_F(TransitionsTest, AnObjectAlreadyGoneLogsALineAndDoesNothing) {
  std::weak_ptr<DisplayObject> gone;
  {
    auto shape = place(in(TransitionKind::Fade));
    gone = shape;
    // The parent and the local pointer are the two owners. Dropping both destroys the shape and
    // leaves the weak pointer expired.
    runtime.stage().removeChild(*shape);
  }
  ASSERT_TRUE(gone.expired());
  LogCapture log;
  bool done = false;
  transitions.start(gone, in(TransitionKind::Fade), [&] { done = true; });
  EXPECT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(transitions.count(), 0u);
  runtime.advance(1s);
  EXPECT_FALSE(done);
}

TEST_F(TransitionsTest, DoneRunsOnceAtTheEndInTheEndState) {
  auto shape = place(in(TransitionKind::Fade));
  int done = 0;
  transitions.start(shape, in(TransitionKind::Fade), [&] {
    ++done;
    // The end has to fall on a frame: the sixth frame time is 200 ms, and the callback sees the
    // clock standing there with the end state already applied.
    EXPECT_EQ(runtime.clock().now(), runtime.frameTime(6)) << "the frame the 200 ms end on";
    EXPECT_EQ(shape->alpha(), own.alpha);
    EXPECT_TRUE(shape->visible());
  });
  // The last frame before the end, about 167 ms in.
  runtime.runUntil(runtime.frameTime(5));
  EXPECT_EQ(done, 0);
  runtime.advance(2s);
  EXPECT_EQ(done, 1);
}

TEST_F(TransitionsTest, DoneMayStartTheNextTransitionOfTheSameObject) {
  auto shape = place(out(TransitionKind::Fly, 6));
  int arrivedBack = 0;
  transitions.start(shape, out(TransitionKind::Fly, 6), [&] {
    EXPECT_FALSE(shape->visible());
    // Same object and same kind as the transition that is just ending. If the ended one were
    // removed by that pair after its callback, it would take this new one with it.
    transitions.start(shape, in(TransitionKind::Fly, 4), [&] { ++arrivedBack; });
  });
  // The first flight ends on the 200 ms frame, so 10 ms later the second has begun and is still
  // under way.
  runtime.advance(210ms);
  EXPECT_TRUE(transitions.isRunning(*shape, TransitionKind::Fly))
      << "the new one survives the end of the old one";
  EXPECT_EQ(transitions.count(), 1u);
  runtime.advance(1s);
  EXPECT_EQ(arrivedBack, 1);
  EXPECT_TRUE(shape->visible());
  // The second flight began where the first had ended, so this also shows that the placement was
  // back before the callback ran; otherwise an off-stage x would have become the new home.
  expectOwn(*shape, own);
}

}  // namespace
}  // namespace rt
