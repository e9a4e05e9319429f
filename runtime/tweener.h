#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "runtime/clock.h"
#include "runtime/display_object.h"

namespace rt {

enum class Axis { X, Y };

// Moves one coordinate of an object to a target value over time, with the strong ease-out.
//
// A tween takes the coordinate's value when its delay is over, then moves it so that it is
// exactly on the target once the duration has passed; press handlers may compare it with
// equality. Tweens are time-based: update() sets each to where it is at the clock's time.
// A new tween of the same coordinate of the same object replaces the running one. Tweens hold
// their objects weakly: one whose object is gone ends without a word.
class Tweener {
 public:
  explicit Tweener(const Clock& clock) : clock_(clock) {}
  Tweener(const Tweener&) = delete;
  Tweener& operator=(const Tweener&) = delete;

  // Starts a tween; `arrived` runs once it is on the target. An object that is gone already:
  // a line in the debug log and nothing else.
  void tween(const std::weak_ptr<DisplayObject>& object, Axis axis, double target,
             Duration duration = std::chrono::seconds(1), Duration delay = Duration(0),
             std::function<void()> arrived = {});
  // Puts every tween where it is now; those that have arrived end.
  void update();

  bool isMoving(const DisplayObject& object, Axis axis) const;
  size_t count() const { return tweens_.size(); }

 private:
  struct Tween {
    std::weak_ptr<DisplayObject> object;
    Axis axis;
    double from = 0;
    double target;
    TimePoint begin;
    Duration duration;
    std::function<void()> arrived;
    bool started = false;
    bool over = false;
  };

  const Clock& clock_;
  std::vector<std::shared_ptr<Tween>> tweens_;
};

}  // namespace rt
