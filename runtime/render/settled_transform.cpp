/*
 * Reduces a matrix to four integers, so that nearly equal transforms can compare equal and share a
 * kept raster, and finds the pixels such a raster needs. The measuring uses the matrix rebuilt
 * from the integers, not the original, so a raster drawn through linear() fits the size worked out
 * for it.
 */
#include "runtime/render/settled_transform.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

namespace rt {
namespace {

constexpr double kUnit = 1024;
constexpr double kLargestSide = 4096;  // as for the rasters of the scale steps
constexpr double kLargestFactor = 256;

std::optional<int> rounded(double value) {
  if (!std::isfinite(value) || std::abs(value) > kLargestFactor) return std::nullopt;
  return static_cast<int>(std::lround(value * kUnit));
}

}  // namespace

std::optional<SettledTransform> SettledTransform::of(const cairo_matrix_t& m) {
  const auto xx = rounded(m.xx);
  const auto yx = rounded(m.yx);
  const auto xy = rounded(m.xy);
  const auto yy = rounded(m.yy);
  // Flat once rounded, as when a scale of 0.0004 becomes 0. Entries reach 262144, whose products
  // overflow 32 bits.
  if (!xx || !yx || !xy || !yy || std::int64_t(*xx) * *yy == std::int64_t(*xy) * *yx)
    return std::nullopt;
  return SettledTransform{*xx, *yx, *xy, *yy};
}

cairo_matrix_t SettledTransform::linear() const {
  cairo_matrix_t m;
  cairo_matrix_init(&m, xx / kUnit, yx / kUnit, xy / kUnit, yy / kUnit, 0, 0);
  return m;
}

std::optional<SettledTransform::Pixels> SettledTransform::pixelsFor(double width,
                                                                    double height) const {
  const cairo_matrix_t m = linear();
  double left = 0, top = 0, right = 0, bottom = 0;
  // The corner at the origin is covered by the zeros above. A quarter turn of 100 × 50 (xx 0, yx
  // 1, xy -1, yy 0) gives left -50, top 0, width 50, height 100.
  for (const auto& [u, v] : {std::pair{width, 0.0}, {0.0, height}, {width, height}}) {
    const double x = m.xx * u + m.xy * v;
    const double y = m.yx * u + m.yy * v;
    left = std::min(left, x), right = std::max(right, x);
    top = std::min(top, y), bottom = std::max(bottom, y);
  }
  // The slack keeps an edge that falls on a whole pixel from taking a blank pixel more.
  const double firstColumn = std::floor(left + 1e-6);
  const double firstRow = std::floor(top + 1e-6);
  const double columns = std::ceil(right - 1e-6) - firstColumn;
  const double rows = std::ceil(bottom - 1e-6) - firstRow;
  if (!(columns <= kLargestSide) || !(rows <= kLargestSide)) return std::nullopt;
  // At least one pixel a side, since a box thinner than the slack would round to none.
  return Pixels{int(firstColumn), int(firstRow), std::max(1, int(columns)), std::max(1, int(rows))};
}

}  // namespace rt
