#pragma once

#include <cstdint>

#include "runtime/display_object.h"

namespace rt {

// A plain filled rectangle or ellipse. Hit zones are usually invisible ones: alpha 0 still
// takes the pointer and still counts for hit tests.
class Shape : public DisplayObject {
 public:
  enum class Kind { Rectangle, Ellipse };

  Shape(Kind kind, Rect box, std::uint32_t fillColor = 0x000000, double fillAlpha = 1)
      : kind_(kind), box_(box), fillColor_(fillColor), fillAlpha_(fillAlpha) {}

  Kind kind() const { return kind_; }
  // In its own coordinates; the origin is its registration point.
  const Rect& box() const { return box_; }
  std::uint32_t fillColor() const { return fillColor_; }  // 0xRRGGBB
  double fillAlpha() const { return fillAlpha_; }

  std::optional<Rect> localBox() const override { return box_; }
  bool containsLocalPoint(Point local) const override;

 private:
  Kind kind_;
  Rect box_;
  std::uint32_t fillColor_;
  double fillAlpha_;
};

}  // namespace rt
