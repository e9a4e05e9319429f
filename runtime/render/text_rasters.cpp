/*
 * Draws text fields by painting a kept raster. draw() gathers what the output depends on into a
 * Look, with the context's scale, and raster() finds the pixels for it or has pango draw them
 * once. Fields with equal looks share one raster, and a changed look simply misses.
 */
#include "runtime/render/text_rasters.h"

#include <algorithm>

namespace rt {

std::size_t TextRasters::LookHash::operator()(const Look& look) const {
  std::size_t seed = std::hash<std::string>{}(look.text);
  hashInto(seed, look.styleSheet.get());
  hashInto(seed, look.format.font);
  hashInto(seed, look.format.size);
  hashInto(seed, look.format.color);
  hashInto(seed, look.width);
  hashInto(seed, look.height);
  hashInto(seed, look.scale.stepX);
  hashInto(seed, look.scale.stepY);
  // Each bool has its own bit and the alignment starts at bit 5, above them: bold and wordWrap
  // alone give 8 + 4 = 12.
  const unsigned flags = unsigned(look.html) | unsigned(look.multiline) << 1 |
                         unsigned(look.wordWrap) << 2 | unsigned(look.format.bold) << 3 |
                         unsigned(look.format.italic) << 4 | unsigned(look.format.align) << 5;
  hashInto(seed, flags);
  return seed;
}

void TextRasters::draw(cairo_t* context, const TextField& field, double alpha) {
  const double width = field.fieldWidth();
  const double height = field.fieldHeight();
  // Written as !(x > 0) so that NaN is turned away along with zero and negative values.
  if (!(alpha > 0) || !(width > 0) || !(height > 0) || field.text().empty()) return;
  const auto scale = RasterScale::of(context);
  if (!scale) return;
  const Look look{field.text(), field.isHtml(),    field.styleSheet(), field.format(), width,
                  height,       field.multiline(), field.wordWrap(),   *scale};
  const RasterSize size = RasterSize::of(*scale, width, height);
  if (cairo_surface_t* pixels = raster(field, look, size))
    paintRaster(context, pixels, size, 0, 0, std::min(alpha, 1.0));
}

cairo_surface_t* TextRasters::raster(const TextField& field, const Look& look,
                                     const RasterSize& size) {
  if (cairo_surface_t* kept = rasters_.find(look)) return kept;
  SurfacePtr pixels(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size.width, size.height));
  // A failed surface is never kept, so the next draw tries again.
  if (cairo_surface_status(pixels.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
  ContextPtr drawing(cairo_create(pixels.get()));
  cairo_scale(drawing.get(), size.scaleX, size.scaleY);
  cairo_rectangle(drawing.get(), 0, 0, look.width, look.height);
  cairo_clip(drawing.get());
  text_.draw(drawing.get(), field);
  // The context is released before the surface is flushed and handed to the cache.
  drawing.reset();
  cairo_surface_flush(pixels.get());
  ++rasterisations_;
  return rasters_.insert(look, std::move(pixels));
}

}  // namespace rt
