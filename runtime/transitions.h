#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "runtime/clock.h"
#include "runtime/display_object.h"

namespace rt {

class Stage;

enum class TransitionKind { Fly, Zoom, Fade, Photo };
enum class TransitionDirection { In, Out };

struct Transition {
  TransitionKind kind = TransitionKind::Fade;
  TransitionDirection direction = TransitionDirection::In;
  Duration duration = std::chrono::seconds(1);
  // Fly only: the side it comes from or goes to, as on a phone's keypad: 1 top left, 2 top
  // centre, 3 top right, 4 left centre, 5 the stage's centre, 6 right centre, 7 bottom left,
  // 8 bottom centre, 9 bottom right.
  int startPoint = 5;
};

// Brings objects in and out with the strong ease-out; time-based like tweens.
//
// An object's own placement (where it stands, its scale, alpha and brightness when the
// transition starts) is what "in" arrives at and what "out" restores:
//   fly in:    shown, from just outside the stage on the start point's side to its place
//   fly out:   from its place to just outside on that side; then hidden and put back
//   zoom in:   shown, its scale grows from 0 to its own; out: shrinks to 0, then hidden and
//              its scale restored
//   fade in:   shown, alpha from 0 to its own; out: to 0, then hidden and its alpha restored
//   photo in:  shown overexposed (brightness 1), settling to its own look
// A new transition of the same kind on the same object replaces the running one and keeps the
// object's own placement, so replaying a zoom halfway never leaves it smaller.
class Transitions {
 public:
  Transitions(const Clock& clock, const Stage& stage) : clock_(clock), stage_(stage) {}
  Transitions(const Transitions&) = delete;
  Transitions& operator=(const Transitions&) = delete;

  // Starts a transition; `done` runs at its end. An object that is gone, or a start point
  // out of range: a line in the debug log and nothing else.
  void start(const std::weak_ptr<DisplayObject>& object, const Transition& transition,
             std::function<void()> done = {});
  // Puts every transition where it is now; those that are over end.
  void update();

  bool isRunning(const DisplayObject& object, TransitionKind kind) const;
  size_t count() const { return running_.size(); }

 private:
  struct Own {
    double x, y, scaleX, scaleY, alpha, brightness;
  };
  struct Running {
    std::weak_ptr<DisplayObject> object;
    Transition transition;
    Own own;
    Point offset;  // fly: from its place to outside the stage, in its parent's coordinates
    TimePoint begin;
    std::function<void()> done;
    bool over = false;
  };

  Point flyOffset(const DisplayObject& object, int startPoint) const;
  static void show(DisplayObject& object, const Running& r, double eased);
  static void finish(DisplayObject& object, const Running& r);

  const Clock& clock_;
  const Stage& stage_;
  std::vector<std::shared_ptr<Running>> running_;
};

}  // namespace rt
