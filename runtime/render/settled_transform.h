#pragma once

#include <cairo.h>

#include <optional>

namespace rt {

// The transform of a picture that stays put turned, mirrored or scaled between raster steps.
// Painting a raster through such a transform filters every pixel, which costs several times a
// plain copy; for a picture that keeps it, the filtered pixels are kept and then copied.
struct SettledTransform {
  // The transform to target pixels without its translation, in 1/1024ths: close enough that the
  // rounding moves no edge by a visible amount.
  int xx = 0;
  int yx = 0;
  int xy = 0;
  int yy = 0;

  // The whole pixels a raster covers, relative to the transform's origin rounded to a pixel.
  struct Pixels {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
  };

  // None when the transform is not finite or too large to keep as a raster.
  static std::optional<SettledTransform> of(const cairo_matrix_t& transform);
  // The rounded transform, with no translation.
  cairo_matrix_t linear() const;
  // The pixels covering the box (0, 0, width, height) through linear(); none past a few
  // thousand pixels a side.
  std::optional<Pixels> pixelsFor(double width, double height) const;
  bool operator==(const SettledTransform&) const = default;
};

}  // namespace rt
