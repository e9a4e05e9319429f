#pragma once

namespace rt {

// Where and how a timeline shows a child on a frame: the properties its keyframes drive.
struct Placement {
  double x = 0;
  double y = 0;
  double scaleX = 1;
  double scaleY = 1;
  double rotation = 0;  // degrees, clockwise
  double alpha = 1;
  bool visible = true;

  // The linear blend from `from` (t = 0) to `to` (t = 1); visibility switches at `to`.
  static Placement between(const Placement& from, const Placement& to, double t) {
    auto mix = [t](double a, double b) { return a + (b - a) * t; };
    return {mix(from.x, to.x),
            mix(from.y, to.y),
            mix(from.scaleX, to.scaleX),
            mix(from.scaleY, to.scaleY),
            mix(from.rotation, to.rotation),
            mix(from.alpha, to.alpha),
            t >= 1 ? to.visible : from.visible};
  }
  bool operator==(const Placement&) const = default;
};

}  // namespace rt
