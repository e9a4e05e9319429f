/*
 * Owns a cairo image surface with its drawing context and hands out the pixels, either copied or
 * in place. Both ways flush first, so that finished drawing has reached memory before it is read.
 */
#include "runtime/render/canvas.h"

#include <cstring>
#include <string>

#include "runtime/debug_log.h"

namespace rt {
namespace {

constexpr int kLargestSide = 32767;  // cairo's own limit for image surfaces

bool usableSide(int side) {
  return side >= 0 && side <= kLargestSide;
}

}  // namespace

Canvas::Canvas(int width, int height) {
  if (usableSide(width) && usableSide(height)) {
    width_ = width;
    height_ = height;
  } else {
    debugLog("[runtime] canvas: cannot make a canvas of " + std::to_string(width) + " x " +
             std::to_string(height) + " pixels; it stays empty");
  }
  // After a refused size both sides are still 0, so the surface and context are created all the
  // same, for an empty canvas.
  surface_.reset(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width_, height_));
  context_.reset(cairo_create(surface_.get()));
}

const unsigned char* Canvas::data() const {
  if (width_ == 0 || height_ == 0) return nullptr;
  return cairo_image_surface_get_data(surface_.get());
}

int Canvas::stride() const {
  return cairo_image_surface_get_stride(surface_.get());
}

Image Canvas::toImage() const {
  flush();
  Image image(width_, height_);
  const unsigned char* rows = data();
  if (!rows) return image;
  const std::size_t rowBytes = std::size_t(width_) * sizeof(std::uint32_t);
  // Goes row by row because the surface's stride is cairo's choice, while the image's rows have no
  // gaps.
  for (int y = 0; y < height_; ++y)
    std::memcpy(&image.at(0, y), rows + std::size_t(y) * stride(), rowBytes);
  return image;
}

PixelRows Canvas::rows() const {
  flush();
  const unsigned char* first = data();
  if (!first) return {};
  // An ARGB32 surface's stride is a whole number of words.
  return {reinterpret_cast<const std::uint32_t*>(first), width_, height_,
          std::size_t(stride()) / sizeof(std::uint32_t)};
}

void Canvas::clear(std::uint32_t rgb) {
  cairo_t* cr = context_.get();
  cairo_save(cr);
  // Without this a clip left on the context would limit the fill. The SOURCE operator replaces
  // pixels instead of blending, and the restore brings back the caller's clip, operator and
  // source.
  cairo_reset_clip(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_rgb(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0,
                       (rgb & 0xFF) / 255.0);
  cairo_paint(cr);
  cairo_restore(cr);
}

}  // namespace rt
