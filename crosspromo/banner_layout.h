#pragma once

#include <optional>

#include "crosspromo/banner_placement.h"
#include "runtime/geometry.h"

namespace com::kalvoran {

// Where the pieces of a banner sit in its area, by its type and the banner alignment (-1 the
// start, 0 the centre, 1 the end).

// The carousel clip's design size; its origin is the middle of its top edge.
inline constexpr double carouselWidth = 290;
inline constexpr double carouselHeight = 240;

// The carousel clip in the banner: its scales, and the coordinates the alignment sets (none: an
// alignment of another value leaves that coordinate as it was).
struct CarouselSpot {
  double scaleX = 1;
  double scaleY = 1;
  std::optional<double> x;
  std::optional<double> y;
};

// Vertical: as wide as the content box, centred across, aligned along the height. Any other
// type: 1.15 times as high as the content box, at the top, aligned along the width.
CarouselSpot carouselSpot(const BannerPlacement& placement, int align);

// The three icons of a version-1 banner.
struct IconRow {
  double thumbSize = 0;
  double separation = 0;
};

// The icon size and the gap of three icons in the content box, with a margin of 5: the given
// size unless it is 0 or three do not fit along the row, then no larger than the box across.
// A type other than the two keeps the given size, with no gap.
IconRow iconRow(const BannerPlacement& placement);

// Where icon `k` (0 to 2) of the row sits in the content box.
rt::Point iconSpot(const BannerPlacement& placement, const IconRow& row, int k);

}  // namespace com::kalvoran
