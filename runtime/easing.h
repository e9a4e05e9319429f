#pragma once

namespace rt {

// The strong ease-out of every transition and tween: 1 − (1 − t)⁵ for t from 0 to 1.
inline double strongEaseOut(double t) {
  const double rest = 1 - t;
  return 1 - rest * rest * rest * rest * rest;
}

}  // namespace rt
