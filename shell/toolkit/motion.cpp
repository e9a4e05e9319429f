/*
 * Turns the scenes' short calls into requests to the runtime: slides become one-axis tweens, while
 * zooms, fades, flights and the photo effect become transitions described by a kind and whichever
 * other settings the effect names. Each call hands over the weak pointer unlocked and moves the
 * callback along, so nothing is kept here between calls. Times given in seconds pass through
 * durationOf first.
 */
#include "shell/toolkit/motion.h"

#include <chrono>
#include <cmath>

namespace shell {

namespace {

using namespace std::chrono_literals;

// Maps a negative, infinite or NaN time to 0 and leaves the rest as it is: -0.5 gives 0, 0.2 stays
// 0.2.
rt::Duration durationOf(double seconds) {
  // NaN < 0 is false, so the sign test alone would let NaN through to the cast.
  if (!std::isfinite(seconds) || seconds < 0) seconds = 0;
  return std::chrono::duration_cast<rt::Duration>(std::chrono::duration<double>(seconds));
}

}  // namespace

void Motion::slideX(const std::weak_ptr<rt::DisplayObject>& object, double target,
                    double delaySeconds, std::function<void()> arrived) const {
  slide(object, rt::Axis::X, target, delaySeconds, std::move(arrived));
}

void Motion::slideY(const std::weak_ptr<rt::DisplayObject>& object, double target,
                    double delaySeconds, std::function<void()> arrived) const {
  slide(object, rt::Axis::Y, target, delaySeconds, std::move(arrived));
}

void Motion::slide(const std::weak_ptr<rt::DisplayObject>& object, rt::Axis axis, double target,
                   double delaySeconds, std::function<void()> arrived) const {
  // The 1 s is the travel time and the delay comes before it: with a delay of 0.2 the object
  // arrives about 1.2 s after the call.
  runtime_.tweener().tween(object, axis, target, 1s, durationOf(delaySeconds), std::move(arrived));
}

void Motion::zoomIn(const std::weak_ptr<rt::DisplayObject>& object, double seconds,
                    std::function<void()> done) const {
  // No direction is named, so the way in relies on the default of the runtime's transition
  // settings; the other effects that bring an object in do the same.
  runtime_.transitions().start(
      object, {.kind = rt::TransitionKind::Zoom, .duration = durationOf(seconds)}, std::move(done));
}

void Motion::zoomOut(const std::weak_ptr<rt::DisplayObject>& object, double seconds,
                     std::function<void()> done) const {
  // Designated initialisers must keep the order in which the struct declares its members, so the
  // direction stays between kind and duration.
  runtime_.transitions().start(object,
                               {.kind = rt::TransitionKind::Zoom,
                                .direction = rt::TransitionDirection::Out,
                                .duration = durationOf(seconds)},
                               std::move(done));
}

void Motion::flyIn(const std::weak_ptr<rt::DisplayObject>& object, int startPoint,
                   std::function<void()> done) const {
  // No duration is passed, so the length of both flights comes from the runtime's default and
  // changes with it.
  runtime_.transitions().start(object, {.kind = rt::TransitionKind::Fly, .startPoint = startPoint},
                               std::move(done));
}

void Motion::flyOut(const std::weak_ptr<rt::DisplayObject>& object, int startPoint,
                    std::function<void()> done) const {
  runtime_.transitions().start(object,
                               {.kind = rt::TransitionKind::Fly,
                                .direction = rt::TransitionDirection::Out,
                                .startPoint = startPoint},
                               std::move(done));
}

void Motion::photoIn(const std::weak_ptr<rt::DisplayObject>& object, double seconds,
                     std::function<void()> done) const {
  runtime_.transitions().start(object,
                               {.kind = rt::TransitionKind::Photo, .duration = durationOf(seconds)},
                               std::move(done));
}

void Motion::fadeIn(const std::weak_ptr<rt::DisplayObject>& object, double seconds,
                    std::function<void()> done) const {
  runtime_.transitions().start(
      object, {.kind = rt::TransitionKind::Fade, .duration = durationOf(seconds)}, std::move(done));
}

void Motion::fadeOut(const std::weak_ptr<rt::DisplayObject>& object, double seconds,
                     std::function<void()> done) const {
  runtime_.transitions().start(object,
                               {.kind = rt::TransitionKind::Fade,
                                .direction = rt::TransitionDirection::Out,
                                .duration = durationOf(seconds)},
                               std::move(done));
}

}  // namespace shell
