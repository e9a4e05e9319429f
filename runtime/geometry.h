#pragma once

#include <optional>

namespace rt {

// A point in some object's coordinate space.
struct Point {
  double x = 0;
  double y = 0;
  bool operator==(const Point&) const = default;
};

// An axis-aligned rectangle. A point on the right or bottom edge is outside; rectangles
// that only touch do not overlap.
struct Rect {
  double left = 0;
  double top = 0;
  double right = 0;
  double bottom = 0;

  static Rect fromSize(double x, double y, double width, double height) {
    return {x, y, x + width, y + height};
  }
  double width() const { return right - left; }
  double height() const { return bottom - top; }
  Point centre() const { return {(left + right) / 2, (top + bottom) / 2}; }
  bool contains(Point p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
  bool overlaps(const Rect& o) const {
    return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
  }
  Rect united(const Rect& o) const;
  // The part inside both; empty (right <= left or bottom <= top) when they do not overlap.
  Rect intersected(const Rect& o) const;
  bool empty() const { return right <= left || bottom <= top; }
  bool operator==(const Rect&) const = default;
};

// An affine transform: x' = a·x + c·y + tx, y' = b·x + d·y + ty.
struct Matrix {
  double a = 1;
  double b = 0;
  double c = 0;
  double d = 1;
  double tx = 0;
  double ty = 0;

  // The transform of an object placed at (x, y), scaled, then rotated by `rotation` degrees
  // clockwise (y grows downwards) about its origin.
  static Matrix fromPlacement(double x, double y, double scaleX, double scaleY, double rotation);

  // This transform applied after `inner`.
  Matrix operator*(const Matrix& inner) const;
  Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // The bounding box of the transformed corners of `r`.
  Rect apply(const Rect& r) const;
  // None when the transform flattens the plane (a scale of 0).
  std::optional<Matrix> inverted() const;
  bool operator==(const Matrix&) const = default;
};

}  // namespace rt
