/*
 * Hit-tests a point against a rectangle or ellipse.
 */
#include "runtime/shape.h"

namespace rt {

bool Shape::containsLocalPoint(Point local) const {
  if (!box_.contains(local)) return false;
  if (kind_ == Kind::Rectangle) return true;
  const Point c = box_.centre();
  // Divided by the half-axes, the ellipse becomes a unit circle, edge included.
  const double dx = (local.x - c.x) / (box_.width() / 2);
  const double dy = (local.y - c.y) / (box_.height() / 2);
  return dx * dx + dy * dy <= 1;
}

}  // namespace rt
