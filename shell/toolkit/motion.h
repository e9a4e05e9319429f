#pragma once

#include <functional>
#include <memory>

#include "runtime/display_object.h"
#include "runtime/runtime.h"

namespace shell {

// The scenes' words for movement, over the runtime's tweens and transitions; all ease out
// strongly. Objects are held weakly: one that is gone is logged and skipped.
class Motion {
 public:
  // The delay before most scenes' slides, in seconds.
  static constexpr double sceneDelay = 0.2;

  explicit Motion(rt::Runtime& runtime) : runtime_(runtime) {}

  // Slides x or y to `target` over 1 s, after `delaySeconds`.
  void slideX(const std::weak_ptr<rt::DisplayObject>& object, double target,
              double delaySeconds = 0, std::function<void()> arrived = {}) const;
  void slideY(const std::weak_ptr<rt::DisplayObject>& object, double target,
              double delaySeconds = 0, std::function<void()> arrived = {}) const;
  // Grows the object from nothing to its own scale over `seconds` (the game's are 0.5 and 1).
  void zoomIn(const std::weak_ptr<rt::DisplayObject>& object, double seconds = 0.5,
              std::function<void()> done = {}) const;
  // Shrinks it to nothing over `seconds`; then it is hidden and its scale restored.
  void zoomOut(const std::weak_ptr<rt::DisplayObject>& object, double seconds = 0.5,
               std::function<void()> done = {}) const;
  // Flies it in to its place from the side of `startPoint` (1–9, as on a phone's keypad), 1 s.
  void flyIn(const std::weak_ptr<rt::DisplayObject>& object, int startPoint,
             std::function<void()> done = {}) const;
  // Flies it out from its place toward the side of `startPoint`, 1 s; then it is hidden and put
  // back in its place.
  void flyOut(const std::weak_ptr<rt::DisplayObject>& object, int startPoint,
              std::function<void()> done = {}) const;
  // Shows it overexposed, settling to its own look over `seconds`.
  void photoIn(const std::weak_ptr<rt::DisplayObject>& object, double seconds = 1,
               std::function<void()> done = {}) const;
  // Fades it in to its own alpha, or out (then hidden, its alpha restored), over `seconds`.
  void fadeIn(const std::weak_ptr<rt::DisplayObject>& object, double seconds = 1,
              std::function<void()> done = {}) const;
  void fadeOut(const std::weak_ptr<rt::DisplayObject>& object, double seconds = 1,
               std::function<void()> done = {}) const;

 private:
  void slide(const std::weak_ptr<rt::DisplayObject>& object, rt::Axis axis, double target,
             double delaySeconds, std::function<void()> arrived) const;

  rt::Runtime& runtime_;
};

}  // namespace shell
