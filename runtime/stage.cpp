/*
 * Finds the object under the pointer by searching the display tree from the topmost child down,
 * and swaps the root timeline. hitAt converts the point to each object's own coordinates and
 * reports coverage apart from the target, so that a container can stand in for children that take
 * no pointer. pointerTarget uses only the target.
 */
#include "runtime/stage.h"

namespace rt {
namespace {

struct Hit {
  DisplayObject* target = nullptr;
  bool inside = false;  // the object's geometry covers the point, whoever takes it
};

Hit hitAt(DisplayObject& object, Point inParent) {
  if (!object.visible()) return {};
  // The window is tested before the point is converted, as it is in the parent's coordinates.
  if (const auto& window = object.window(); window && !window->contains(inParent)) return {};
  const auto inverse = object.localMatrix().inverted();
  // A matrix without an inverse, such as one with zero scale, gives no local point to test, so
  // nothing is hit.
  if (!inverse) return {};
  const Point local = inverse->apply(inParent);
  Container* container = object.asContainer();
  if (!container) {
    const bool inside = object.containsLocalPoint(local);
    return {inside && object.mouseEnabled() ? &object : nullptr, inside};
  }
  bool inside = false;
  const auto& children = container->children();
  for (auto child = children.rbegin(); child != children.rend(); ++child) {
    const Hit hit = hitAt(**child, local);
    if (hit.target && container->mouseChildren()) return hit;
    // Coverage without a target does not end the search while children may take the pointer: a
    // sibling further down may still be the target.
    if (hit.inside) {
      inside = true;
      if (!container->mouseChildren()) break;
    }
  }
  return {inside && object.mouseEnabled() ? &object : nullptr, inside};
}

}  // namespace

void Stage::setRoot(const std::shared_ptr<Clip>& root) {
  // The old root is removed only if it is still a child of this stage; it may have been moved
  // elsewhere since.
  if (Clip* old = root_.lock().get(); old && old->parent() == this) removeChild(*old);
  root_ = root;
  if (root) addChildAt(root, 0);
}

DisplayObject& Stage::pointerTarget(Point point) {
  const auto& children = this->children();
  for (auto child = children.rbegin(); child != children.rend(); ++child) {
    if (const Hit hit = hitAt(**child, point); hit.target) return *hit.target;
  }
  return *this;
}

}  // namespace rt
