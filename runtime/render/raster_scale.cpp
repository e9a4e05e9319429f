#include "runtime/render/raster_scale.h"

#include <algorithm>
#include <cmath>
#include <utility>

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

// The pixels for `length` units at `scale`, and the scale that fits them.
std::pair<int, double> fitted(double length, double scale) {
  const double pixels = std::ceil(length * scale - 1e-6);
  if (pixels <= kLargestSide) return {std::max(1, static_cast<int>(pixels)), scale};
  return {static_cast<int>(kLargestSide), kLargestSide / length};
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

double RasterScale::x() const {
  return scaleOf(stepX);
}
double RasterScale::y() const {
  return scaleOf(stepY);
}

RasterSize RasterSize::of(RasterScale scale, double width, double height) {
  const auto [pixelsAcross, scaleX] = fitted(std::abs(width), scale.x());
  const auto [pixelsDown, scaleY] = fitted(std::abs(height), scale.y());
  return {pixelsAcross, pixelsDown, scaleX, scaleY};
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
    // Snapped to whole pixels, as Flash does with cached bitmaps: it keeps thin lines sharp,
    // and a copy costs a fraction of filtering every pixel.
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
