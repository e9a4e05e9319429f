/*
 * Moves the x or y of objects towards a target by the clock. tween() queues a move; update()
 * places those whose delay is over, drops those that arrived or lost their object, and runs the
 * arrival callbacks last.
 */
#include "runtime/tweener.h"

#include <algorithm>

#include "runtime/debug_log.h"
#include "runtime/easing.h"
#include "runtime/weak_identity.h"

namespace rt {
namespace {

double valueOf(const DisplayObject& object, Axis axis) {
  return axis == Axis::X ? object.x() : object.y();
}

void setValue(DisplayObject& object, Axis axis, double value) {
  axis == Axis::X ? object.setX(value) : object.setY(value);
}

}  // namespace

void Tweener::tween(const std::weak_ptr<DisplayObject>& object, Axis axis, double target,
                    Duration duration, Duration delay, std::function<void()> arrived) {
  if (object.expired()) {
    debugLog(std::string("[runtime] tween of ") + (axis == Axis::X ? "x" : "y") +
             ": the object is gone");
    return;
  }
  for (const auto& running : tweens_) {
    // The old tween ends now even if the new one has a delay, so neither moves the coordinate
    // until that delay is over. The old one's arrived does not run.
    if (running->axis == axis && sameObject(running->object, object)) running->over = true;
  }
  std::erase_if(tweens_, [](const auto& t) { return t->over; });
  tweens_.push_back(std::make_shared<Tween>(
      Tween{object, axis, 0, target, clock_.now() + delay, duration, std::move(arrived)}));
}

void Tweener::update() {
  const TimePoint now = clock_.now();
  const std::vector<std::shared_ptr<Tween>> running = tweens_;
  std::vector<std::shared_ptr<Tween>> arrivedNow;
  for (const auto& tween : running) {
    if (tween->over || now < tween->begin) continue;
    const auto object = tween->object.lock();
    if (!object) {
      tween->over = true;
      continue;
    }
    if (!tween->started) {
      // Read here and not in tween(), so that changes made during the delay count.
      tween->from = valueOf(*object, tween->axis);
      tween->started = true;
    }
    const double progress = progressAt(now, tween->begin, tween->duration);
    if (progress >= 1) {
      setValue(*object, tween->axis, tween->target);
      tween->over = true;
      arrivedNow.push_back(tween);
    } else {
      // From 100 to 300, an eased progress of 0.75 gives 250.
      setValue(*object, tween->axis,
               tween->from + (tween->target - tween->from) * strongEaseOut(progress));
    }
  }
  std::erase_if(tweens_, [](const auto& t) { return t->over; });
  // The list is already cleaned up here, so a callback may start the next tween.
  for (const auto& tween : arrivedNow) {
    if (tween->arrived) runGuarded("tween arrival", tween->arrived);
  }
}

// Also true while a tween still waits out its delay.
bool Tweener::isMoving(const DisplayObject& object, Axis axis) const {
  return std::any_of(tweens_.begin(), tweens_.end(), [&](const auto& t) {
    return !t->over && t->axis == axis && t->object.lock().get() == &object;
  });
}

}  // namespace rt
