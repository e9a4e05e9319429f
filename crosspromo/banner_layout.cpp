#include "crosspromo/banner_layout.h"

namespace com::kalvoran {

namespace {

constexpr double iconMargin = 5;
constexpr int iconCount = 3;
// A horizontal banner's carousel stands a little taller than its content box, as the art is laid
// out for.
constexpr double carouselOverhang = 1.15;

}  // namespace

CarouselSpot carouselSpot(const BannerPlacement& p, int align) {
  CarouselSpot spot;
  if (p.type == "vertical") {
    spot.scaleX = spot.scaleY = p.cont_width / carouselWidth;
    spot.x = p.width / 2;
    const double shown = carouselHeight * spot.scaleY;
    if (align == -1) spot.y = 0;
    if (align == 0) spot.y = p.height / 2 - shown / 2;
    if (align == 1) spot.y = p.height - shown;
    return spot;
  }
  spot.scaleX = spot.scaleY = carouselOverhang * p.cont_height / carouselHeight;
  spot.y = 0;
  const double shown = carouselWidth * spot.scaleX;
  if (align == -1) spot.x = shown / 2;
  if (align == 0) spot.x = p.width / 2;
  if (align == 1) spot.x = p.width - shown / 2;
  return spot;
}

IconRow iconRow(const BannerPlacement& p) {
  const bool horizontal = p.type == "horizontal";
  if (!horizontal && p.type != "vertical") return {p.thumb_size, 0};
  const double along = horizontal ? p.cont_width : p.cont_height;
  const double across = horizontal ? p.cont_height : p.cont_width;
  IconRow row{p.thumb_size, 0};
  if (row.thumbSize == 0 || iconCount * row.thumbSize > along)
    row.thumbSize = (along - iconMargin) / iconCount;
  if (row.thumbSize > across) row.thumbSize = across;
  row.separation = (along - iconCount * row.thumbSize) / (iconCount + 1);
  return row;
}

rt::Point iconSpot(const BannerPlacement& p, const IconRow& row, int k) {
  const double step = row.thumbSize + row.separation;
  if (p.type == "vertical") {
    const double offset = (p.cont_height - iconCount * step + row.separation) / 2;
    return {(p.cont_width - row.thumbSize) / 2, step * k + offset};
  }
  const double offset = (p.cont_width - iconCount * step + row.separation) / 2;
  return {step * k + offset, (p.cont_height - row.thumbSize) / 2};
}

}  // namespace com::kalvoran
