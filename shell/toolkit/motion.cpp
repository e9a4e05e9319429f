#include "shell/toolkit/motion.h"

#include <chrono>
#include <cmath>

namespace shell {

namespace {

using namespace std::chrono_literals;

rt::Duration seconds(double value) {
  if (!std::isfinite(value) || value < 0) value = 0;
  return std::chrono::duration_cast<rt::Duration>(std::chrono::duration<double>(value));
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
  runtime_.tweener().tween(object, axis, target, 1s, seconds(delaySeconds), std::move(arrived));
}

void Motion::zoomIn(const std::weak_ptr<rt::DisplayObject>& object,
                    std::function<void()> done) const {
  runtime_.transitions().start(object, {.kind = rt::TransitionKind::Zoom, .duration = 500ms},
                               std::move(done));
}

void Motion::flyIn(const std::weak_ptr<rt::DisplayObject>& object, int startPoint,
                   std::function<void()> done) const {
  runtime_.transitions().start(object, {.kind = rt::TransitionKind::Fly, .startPoint = startPoint},
                               std::move(done));
}

void Motion::fadeIn(const std::weak_ptr<rt::DisplayObject>& object,
                    std::function<void()> done) const {
  runtime_.transitions().start(object, {.kind = rt::TransitionKind::Fade}, std::move(done));
}

void Motion::fadeOut(const std::weak_ptr<rt::DisplayObject>& object,
                     std::function<void()> done) const {
  runtime_.transitions().start(
      object, {.kind = rt::TransitionKind::Fade, .direction = rt::TransitionDirection::Out},
      std::move(done));
}

}  // namespace shell
