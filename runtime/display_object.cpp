/*
 * Gives display objects their placement, coordinate conversion, measuring and default hit tests.
 * Setters record in a shared bit mask what code has set, and applyPlacement() reads that mask
 * before each write. Conversion rests on transformToStage(), which chains local matrices up the
 * parent pointers; globalToLocal() and bounds() invert such chains. Event dispatch gets its path
 * and its hold on the target from collectAncestors() and keepAlive().
 */
#include "runtime/display_object.h"

#include <limits>

#include "runtime/container.h"
#include "runtime/stage.h"

namespace rt {

void DisplayObject::setX(double value) {
  // The mark is set even when the value stays the same.
  x_ = value;
  markSetByCode(Property::X);
}
void DisplayObject::setY(double value) {
  y_ = value;
  markSetByCode(Property::Y);
}
void DisplayObject::setScaleX(double value) {
  scaleX_ = value;
  markSetByCode(Property::ScaleX);
}
void DisplayObject::setScaleY(double value) {
  scaleY_ = value;
  markSetByCode(Property::ScaleY);
}
void DisplayObject::setRotation(double value) {
  rotation_ = value;
  markSetByCode(Property::Rotation);
}
void DisplayObject::setAlpha(double value) {
  alpha_ = value;
  markSetByCode(Property::Alpha);
}
void DisplayObject::setVisible(bool value) {
  visible_ = value;
  markSetByCode(Property::Visible);
}

void DisplayObject::applyPlacement(const Placement& p) {
  // After setX(50) alone, a placement with x 10 and y 20 leaves x at 50 and moves y to 20.
  if (!setByCode(Property::X)) x_ = p.x;
  if (!setByCode(Property::Y)) y_ = p.y;
  if (!setByCode(Property::ScaleX)) scaleX_ = p.scaleX;
  if (!setByCode(Property::ScaleY)) scaleY_ = p.scaleY;
  if (!setByCode(Property::Rotation)) rotation_ = p.rotation;
  if (!setByCode(Property::Alpha)) alpha_ = p.alpha;
  if (!setByCode(Property::Visible)) visible_ = p.visible;
}

Stage* DisplayObject::stage() const {
  const DisplayObject* top = this;
  while (top->parent_)
    top = top->parent_;
  // The topmost ancestor of a detached tree is no Stage, so the cast gives null.
  return dynamic_cast<Stage*>(const_cast<DisplayObject*>(top));
}

Matrix DisplayObject::transformToStage() const {
  // The stage's own placement is left out, while a detached root's counts.
  if (!parent_) return dynamic_cast<const Stage*>(this) ? Matrix{} : localMatrix();
  return parent_->transformToStage() * localMatrix();
}

Point DisplayObject::globalToLocal(Point stagePoint) const {
  if (const auto inverse = transformToStage().inverted()) return inverse->apply(stagePoint);
  constexpr double nowhere = std::numeric_limits<double>::quiet_NaN();
  return {nowhere, nowhere};
}

std::optional<Rect> DisplayObject::bounds(const DisplayObject* space) const {
  Matrix toSpace = space == this ? Matrix{} : transformToStage();
  if (space && space != this) {
    // Goes up to the stage, then down into `space`; a `space` scaled to 0 has no way down, hence
    // no box.
    const auto fromStage = space->transformToStage().inverted();
    if (!fromStage) return std::nullopt;
    toSpace = *fromStage * toSpace;
  }
  std::optional<Rect> box;
  addBounds(toSpace, box);
  return box;
}

void DisplayObject::addBounds(const Matrix& toSpace, std::optional<Rect>& box) const {
  if (const auto own = localBox()) {
    const Rect r = toSpace.apply(*own);
    // The first box is taken as it is; starting from an empty rectangle could pull the origin into
    // the union.
    box = box ? box->united(r) : r;
  }
}

bool DisplayObject::hitTestObject(const DisplayObject& other) const {
  const auto mine = bounds();
  const auto theirs = other.bounds();
  return mine && theirs && mine->overlaps(*theirs);
}

bool DisplayObject::containsLocalPoint(Point local) const {
  const auto box = localBox();
  return box && box->contains(local);
}

void DisplayObject::collectAncestors(std::vector<std::shared_ptr<EventDispatcher>>& out) const {
  // Nearest parent first: dispatchEvent() bubbles in this order and captures in reverse.
  for (Container* p = parent_; p; p = p->parent_) {
    std::shared_ptr<EventDispatcher> held = p->weak_from_this().lock();
    // A parent not owned by a shared pointer (one on the stack in a test) still takes part.
    out.push_back(held ? std::move(held) : std::shared_ptr<EventDispatcher>(held, p));
  }
}

std::shared_ptr<EventDispatcher> DisplayObject::keepAlive() {
  if (auto self = weak_from_this().lock()) return self;
  return nullptr;
}

}  // namespace rt
