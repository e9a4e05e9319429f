#include "runtime/pointer.h"

#include <algorithm>
#include <vector>

#include "runtime/container.h"
#include "runtime/stage.h"

namespace rt {
namespace {

// The object held for the time of a dispatch; one that no shared pointer owns (on the stack in a
// test) is referred to without being held.
std::shared_ptr<DisplayObject> hold(DisplayObject& object) {
  std::shared_ptr<DisplayObject> held = object.weak_from_this().lock();
  return held ? held : std::shared_ptr<DisplayObject>(held, &object);
}

// The object and its ancestors below the stage, innermost first.
std::vector<std::shared_ptr<DisplayObject>> chainOf(const std::shared_ptr<DisplayObject>& object,
                                                    const Stage& stage) {
  std::vector<std::shared_ptr<DisplayObject>> chain;
  if (!object || object->stage() != &stage) return chain;
  for (DisplayObject* at = object.get(); at && at != &stage; at = at->parent()) {
    chain.push_back(hold(*at));
  }
  return chain;
}

bool inChain(const std::vector<std::shared_ptr<DisplayObject>>& chain, const DisplayObject* o) {
  return std::any_of(chain.begin(), chain.end(), [o](const auto& c) { return c.get() == o; });
}

}  // namespace

void Pointer::moveTo(Point stagePoint) {
  position_ = stagePoint;
  follow();
  const auto target = targetHere();
  retarget(target);
  send(*target, events::move, true);
}

void Pointer::press() {
  const auto target = targetHere();
  retarget(target);
  down_ = true;
  pressed_ = target;
  send(*target, events::press, true);
}

void Pointer::release() {
  const auto target = targetHere();
  retarget(target);
  down_ = false;
  const bool clicked = pressed_.lock() == target;
  pressed_.reset();
  send(*target, events::release, true);
  if (clicked) send(*target, events::click, true);
}

Cursor Pointer::cursor() const {
  if (!visible_) return Cursor::Hidden;
  // A button's hand shows over whatever part of it the pointer is on.
  for (const DisplayObject* object = over_.lock().get(); object; object = object->parent())
    if (object->buttonMode()) return Cursor::Hand;
  return Cursor::Arrow;
}

void Pointer::startDrag(const std::shared_ptr<DisplayObject>& object) {
  dragged_ = object;
  follow();
}

std::shared_ptr<DisplayObject> Pointer::targetHere() {
  return hold(stage_.pointerTarget(position_));
}

void Pointer::retarget(const std::shared_ptr<DisplayObject>& target) {
  const auto old = over_.lock();
  if (old == target) return;
  over_ = target;
  // Compared with what the pointer was in, not with the old target's ancestors now: the old
  // target may have left the stage, while the containers around it are still under the pointer.
  std::vector<std::shared_ptr<DisplayObject>> left;
  for (const auto& weak : inside_) {
    if (auto object = weak.lock(); object && object->stage() == &stage_) left.push_back(object);
  }
  const auto entered = chainOf(target, stage_);
  inside_.assign(entered.begin(), entered.end());

  if (old && old->stage() == &stage_ && old.get() != &stage_) {
    send(*old, events::pointerOut, true);
  }
  for (const auto& object : left) {
    if (!inChain(entered, object.get())) send(*object, events::rollOut, false);
  }
  for (auto object = entered.rbegin(); object != entered.rend(); ++object) {
    if (!inChain(left, object->get())) send(**object, events::rollOver, false);
  }
  if (!entered.empty()) send(*target, events::pointerOver, true);
}

void Pointer::send(DisplayObject& target, std::string_view type, bool bubbles) {
  PointerEvent event(type, bubbles, position_);
  target.dispatchEvent(event);
}

void Pointer::follow() {
  const auto object = dragged_.lock();
  if (!object) return;
  const Point at = object->parent() ? object->parent()->globalToLocal(position_) : position_;
  object->setX(at.x);
  object->setY(at.y);
}

}  // namespace rt
