/*
 * Turns the text's height into its lowest scroll stop, holds positions between the stops and maps
 * them onto the thumb's run.
 */
#include "services/privacy/scroll_stops.h"

namespace privacy {

int ScrollStops::bottomFor(double textHeight) {
  return static_cast<int>(kWindowEnd - (textHeight + kEndMargin));
}

double ScrollStops::clamp(double y) const {
  if (y > top) y = top;
  if (y < bottom) y = bottom;
  return y;
}

double ScrollStops::thumbY(double y) const {
  // Equal stops would divide by zero below.
  if (bottom == top) return kThumbTop;
  return kThumbTop + kThumbRun * (y - top) / (bottom - top);
}

}  // namespace privacy
