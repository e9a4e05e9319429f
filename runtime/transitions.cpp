/*
 * Animates an object's place, scale, alpha or brightness between its own placement and an away
 * state. start() records the own placement and queues the transition; update() computes the
 * current state from the clock and the recorded values, so a skipped update leaves no error
 * behind. Transitions that reach their end are finished and removed before their callbacks run.
 */
#include "runtime/transitions.h"

#include <algorithm>

#include "runtime/container.h"
#include "runtime/debug_log.h"
#include "runtime/easing.h"
#include "runtime/stage.h"
#include "runtime/weak_identity.h"

namespace rt {

void Transitions::start(const std::weak_ptr<DisplayObject>& object, const Transition& transition,
                        std::function<void()> done) {
  const auto target = object.lock();
  if (!target) {
    debugLog("[runtime] transition: the object is gone");
    return;
  }
  if (transition.kind == TransitionKind::Fly &&
      (transition.startPoint < 1 || transition.startPoint > 9)) {
    debugLog("[runtime] transition: fly start point " + std::to_string(transition.startPoint) +
             " is not one of 1 to 9");
    return;
  }
  auto r = std::make_shared<Running>();
  r->own = {target->x(),      target->y(),     target->scaleX(),
            target->scaleY(), target->alpha(), target->brightness()};
  // Only the same kind is replaced, so a fade and a zoom can run on one object together. The
  // replaced transition is dropped without running its done.
  for (const auto& other : running_) {
    if (other->transition.kind == transition.kind && sameObject(other->object, object)) {
      r->own = other->own;  // the object is halfway: its own placement is the replaced one's
      other->over = true;
    }
  }
  std::erase_if(running_, [](const auto& t) { return t->over; });
  r->object = object;
  r->transition = transition;
  r->begin = clock_.now();
  r->done = std::move(done);
  // A replaced fly may have left the object partway, so it goes back to its own place before
  // flyOffset() measures from there.
  if (transition.kind == TransitionKind::Fly) {
    target->setX(r->own.x);
    target->setY(r->own.y);
    r->offset = flyOffset(*target, transition.startPoint);
  }
  if (transition.direction == TransitionDirection::In) {
    target->setVisible(true);
    // Sets the starting state now, so that the object does not stand in its final state until the
    // next update().
    show(*target, *r, 0);
  }
  running_.push_back(std::move(r));
}

void Transitions::update() {
  const TimePoint now = clock_.now();
  const std::vector<std::shared_ptr<Running>> running = running_;
  std::vector<std::shared_ptr<Running>> ended;
  for (const auto& r : running) {
    if (r->over) continue;
    const auto object = r->object.lock();
    if (!object) {
      r->over = true;
      continue;
    }
    const double progress = progressAt(now, r->begin, r->transition.duration);
    if (progress >= 1) {
      finish(*object, *r);
      r->over = true;
      ended.push_back(r);
    } else {
      show(*object, *r, strongEaseOut(progress));
    }
  }
  std::erase_if(running_, [](const auto& t) { return t->over; });
  // Run after the loop and the erase, so a callback may start a new transition, even on the same
  // object.
  for (const auto& r : ended) {
    if (r->done) runGuarded("transition end", r->done);
  }
}

bool Transitions::isRunning(const DisplayObject& object, TransitionKind kind) const {
  return std::any_of(running_.begin(), running_.end(), [&](const auto& r) {
    return !r->over && r->transition.kind == kind && r->object.lock().get() == &object;
  });
}

Point Transitions::flyOffset(const DisplayObject& object, int startPoint) const {
  const auto bounds = object.bounds();
  const Point origin = object.localToGlobal({0, 0});
  const Rect box = bounds ? *bounds : Rect{origin.x, origin.y, origin.x, origin.y};
  const double width = stage_.stageWidth();
  const double height = stage_.stageHeight();
  const int column = (startPoint - 1) % 3;  // 0 left, 1 centre, 2 right
  const int row = (startPoint - 1) / 3;     // 0 top, 1 middle, 2 bottom
  Point offset;
  // On a stage 800 wide, a box from x 100 to 150 moves by -150 to end at the left edge, or by 700
  // to begin at the right edge.
  if (column == 0) offset.x = -box.right;
  if (column == 2) offset.x = width - box.left;
  if (row == 0) offset.y = -box.bottom;
  if (row == 2) offset.y = height - box.top;
  if (startPoint == 5) offset = {width / 2 - box.centre().x, height / 2 - box.centre().y};
  // The offset is on the stage; the object moves in its parent's coordinates.
  const Container* parent = object.parent();
  if (!parent) return offset;
  // Converting both points and subtracting cancels the parent's position but keeps its scale:
  // under a parent scaled by 2, 700 on the stage becomes 350.
  const Point from = parent->globalToLocal(origin);
  const Point to = parent->globalToLocal({origin.x + offset.x, origin.y + offset.y});
  return {to.x - from.x, to.y - from.y};
}

void Transitions::show(DisplayObject& object, const Running& r, double eased) {
  const bool in = r.transition.direction == TransitionDirection::In;
  const double shown = in ? eased : 1 - eased;  // 1: as its own placement says
  const Own& own = r.own;
  switch (r.transition.kind) {
    case TransitionKind::Fly:
      object.setX(own.x + r.offset.x * (1 - shown));
      object.setY(own.y + r.offset.y * (1 - shown));
      break;
    case TransitionKind::Zoom:
      object.setScaleX(own.scaleX * shown);
      object.setScaleY(own.scaleY * shown);
      break;
    case TransitionKind::Fade:
      object.setAlpha(own.alpha * shown);
      break;
    case TransitionKind::Photo:
      // Goes between 1 and the object's own brightness: with an own brightness of 0 and shown at
      // 0.25, it is 0.75.
      object.setBrightness(own.brightness + (1 - own.brightness) * (1 - shown));
      break;
  }
}

// Writes the recorded values as they are, so no rounding remains. An out also ends in the object's
// own placement, but hidden, so a later transition records the right values.
void Transitions::finish(DisplayObject& object, const Running& r) {
  const Own& own = r.own;
  switch (r.transition.kind) {
    case TransitionKind::Fly:
      object.setX(own.x);
      object.setY(own.y);
      break;
    case TransitionKind::Zoom:
      object.setScaleX(own.scaleX);
      object.setScaleY(own.scaleY);
      break;
    case TransitionKind::Fade:
      object.setAlpha(own.alpha);
      break;
    case TransitionKind::Photo:
      object.setBrightness(own.brightness);
      break;
  }
  if (r.transition.direction == TransitionDirection::Out) object.setVisible(false);
}

}  // namespace rt
