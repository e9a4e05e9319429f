#pragma once

#include <cairo.h>

#include <cstddef>
#include <functional>
#include <optional>

namespace rt {

// The scale at which a picture or a text field is rasterised: its effective scale to the
// target pixels, rounded up to steps of an eighth of an octave so that a zoom rasterises it
// again only every 9 % or so. The rest of the transform (rotation, the rounding) is applied
// when the raster is painted.
struct RasterScale {
  int stepX = 0;  // the scale across is 2^(stepX / 8)
  int stepY = 0;

  // The steps for drawing in the context's current user space; none when the transform is
  // flat or not finite (nothing to draw).
  static std::optional<RasterScale> of(cairo_t* context);
  // The larger of the two steps on both axes: for art that must be drawn at one scale and
  // stretched only when painted, losing no detail on either axis.
  RasterScale uniform() const;
  double x() const;
  double y() const;
  bool operator==(const RasterScale&) const = default;
};

// A raster for `width` × `height` units drawn at a RasterScale: its pixels, and the scale it
// really has once its sides are kept within a few thousand pixels. A raster too large shrinks by
// one factor on both axes, so that one drawn at a uniform scale stays uniform.
struct RasterSize {
  int width = 1;
  int height = 1;
  double scaleX = 1;
  double scaleY = 1;

  static RasterSize of(RasterScale scale, double width, double height);
};

// Paints `raster`, drawn at `size` with its top left at (originX, originY) of the current user
// space, with `alpha`. A raster that lands unscaled is moved to whole pixels and copied.
void paintRaster(cairo_t* context, cairo_surface_t* raster, const RasterSize& size, double originX,
                 double originY, double alpha);

// Mixes `value`'s hash into `seed`.
template <class T>
void hashInto(std::size_t& seed, const T& value) {
  seed ^= std::hash<T>{}(value) + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2);
}

}  // namespace rt
