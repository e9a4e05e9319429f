/*
 * Builds, combines and inverts affine transforms and carries rectangles through them; rectangle
 * edges are plain minima and maxima, with no special case for empty input.
 */
#include "runtime/geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace rt {

Rect Rect::united(const Rect& o) const {
  return {std::min(left, o.left), std::min(top, o.top), std::max(right, o.right),
          std::max(bottom, o.bottom)};
}

Rect Rect::intersected(const Rect& o) const {
  return {std::max(left, o.left), std::max(top, o.top), std::min(right, o.right),
          std::min(bottom, o.bottom)};
}

Matrix Matrix::fromPlacement(double x, double y, double scaleX, double scaleY, double rotation) {
  // Skipping the trigonometry keeps b and c exactly 0 for unrotated objects.
  if (rotation == 0) return {scaleX, 0, 0, scaleY, x, y};
  const double rad = rotation * std::numbers::pi / 180;
  const double cos = std::cos(rad);
  const double sin = std::sin(rad);
  return {scaleX * cos, scaleX * sin, -scaleY * sin, scaleY * cos, x, y};
}

Matrix Matrix::operator*(const Matrix& m) const {
  return {a * m.a + c * m.b, b * m.a + d * m.b,        a * m.c + c * m.d,
          b * m.c + d * m.d, a * m.tx + c * m.ty + tx, b * m.tx + d * m.ty + ty};
}

Rect Matrix::apply(const Rect& r) const {
  const Point p[4] = {apply(Point{r.left, r.top}), apply(Point{r.right, r.top}),
                      apply(Point{r.left, r.bottom}), apply(Point{r.right, r.bottom})};
  // Starts from a real corner, not a default Rect, which would pull the origin into the box.
  Rect out{p[0].x, p[0].y, p[0].x, p[0].y};
  for (const Point& q : p)
    out = out.united({q.x, q.y, q.x, q.y});
  return out;
}

std::optional<Matrix> Matrix::inverted() const {
  const double det = a * d - b * c;
  // Also refuses NaN and overflow. For scale 2 and tx 10, det is 4 and the inverse has scale 0.5
  // and tx -5.
  if (det == 0 || !std::isfinite(det)) return std::nullopt;
  return Matrix{
      d / det, -b / det, -c / det, a / det, (c * ty - d * tx) / det, (b * tx - a * ty) / det};
}

}  // namespace rt
