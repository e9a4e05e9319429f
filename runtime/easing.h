#pragma once

#include "runtime/clock.h"

namespace rt {

// How far along something that began at `begin` and lasts `duration` is at `now`: 0 at the
// start, 1 or more once it is over (at once for a duration of 0).
inline double progressAt(TimePoint now, TimePoint begin, Duration duration) {
  if (duration.count() <= 0) return 1;
  return static_cast<double>((now - begin).count()) / static_cast<double>(duration.count());
}

// The strong ease-out of every transition and tween: 1 − (1 − t)⁵ for t from 0 to 1.
inline double strongEaseOut(double t) {
  const double rest = 1 - t;
  return 1 - rest * rest * rest * rest * rest;
}

}  // namespace rt
