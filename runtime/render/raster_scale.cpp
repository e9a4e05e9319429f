#include "runtime/render/raster_scale.h"

#include <algorithm>
#include <cmath>

namespace rt {
namespace {

constexpr int kStepsPerOctave = 8;
// From 1/256 to 256 times: beyond that a picture is a dot, or far larger than the screen.
constexpr int kLowestStep = -8 * kStepsPerOctave;
constexpr int kHighestStep = 8 * kStepsPerOctave;
// Rasters stay within this many pixels a side, whatever the zoom; past it they look softer.
constexpr double kLargestSide = 4096;

int stepFor(double scale) {
  // The slack keeps a scale of exactly 1 (or 2, or 0.5) from being pushed a step up by rounding.
  const double step = std::ceil(std::log2(scale) * kStepsPerOctave - 1e-6);
  return static_cast<int>(std::clamp(step, double(kLowestStep), double(kHighestStep)));
}

double scaleOf(int step) {
  return std::exp2(double(step) / kStepsPerOctave);
}

// The whole pixels that cover `length` units at `scale`, which keeps them within kLargestSide.
int pixelsFor(double length, double scale) {
  // The slack keeps a side that lands on a whole pixel from taking a blank one more.
  const double pixels = std::ceil(length * scale - 1e-6);
  return static_cast<int>(std::clamp(pixels, 1.0, kLargestSide));
}

}  // namespace

std::optional<RasterScale> RasterScale::of(cairo_t* context) {
  cairo_matrix_t m;
  cairo_get_matrix(context, &m);
  const double across = std::hypot(m.xx, m.yx);
  const double down = std::hypot(m.xy, m.yy);
  const double det = m.xx * m.yy - m.xy * m.yx;
  if (!std::isfinite(across) || !std::isfinite(down) || !std::isfinite(det) ||
      std::abs(det) < 1e-12)
    return std::nullopt;
  return RasterScale{stepFor(across), stepFor(down)};
}

RasterScale RasterScale::uniform() const {
  const int step = std::max(stepX, stepY);
  return {step, step};
}

double RasterScale::x() const {
  return scaleOf(stepX);
}
double RasterScale::y() const {
  return scaleOf(stepY);
}

RasterSize RasterSize::of(RasterScale scale, double width, double height) {
  width = std::abs(width);
  height = std::abs(height);
  double scaleX = scale.x();
  double scaleY = scale.y();
  // Shrinking one side alone would stretch the raster's content, which not every drawer can
  // draw right (librsvg misplaces text under unequal scales).
  const double largest = std::max(width * scaleX, height * scaleY);
  if (largest > kLargestSide) {
    scaleX *= kLargestSide / largest;
    scaleY *= kLargestSide / largest;
  }
  return {pixelsFor(width, scaleX), pixelsFor(height, scaleY), scaleX, scaleY};
}

void paintRaster(cairo_t* context, cairo_surface_t* raster, const RasterSize& size, double originX,
                 double originY, double alpha) {
  cairo_save(context);
  cairo_translate(context, originX, originY);
  cairo_scale(context, 1 / size.scaleX, 1 / size.scaleY);
  cairo_matrix_t m;
  cairo_get_matrix(context, &m);
  const bool pixelForPixel = std::abs(m.xx - 1) < 1e-6 && std::abs(m.yy - 1) < 1e-6 &&
                             std::abs(m.xy) < 1e-9 && std::abs(m.yx) < 1e-9;
  if (pixelForPixel) {
    // Snapped to whole pixels: it keeps thin lines sharp, and a copy costs a fraction of
    // filtering every pixel.
    cairo_matrix_init_translate(&m, std::round(m.x0), std::round(m.y0));
    cairo_set_matrix(context, &m);
  }
  cairo_set_source_surface(context, raster, 0, 0);
  cairo_pattern_set_filter(cairo_get_source(context),
                           pixelForPixel ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_BILINEAR);
  if (alpha >= 1)
    cairo_paint(context);
  else
    cairo_paint_with_alpha(context, alpha);
  cairo_restore(context);
}

}  // namespace rt
