#include "runtime/render/plain_leaves.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "runtime/render/cairo_handles.h"

namespace rt {
namespace {

// cairo splits an arc into segments by its radius on the canvas, counting them one by one: for
// an ellipse far past any canvas (an art box or a scale gone wild) that takes minutes. Beyond
// this radius, where cairo's fixed-point coordinates end anyway, four curves draw it.
constexpr double kLargestArcRadius = 1 << 22;
// How far a quarter circle's control points lie from its ends, for a radius of 1.
constexpr double kQuarterCircleHandle = 0.5522847498307936;

// The circle of radius 1 around the origin of the context's user space.
void unitCirclePath(cairo_t* context) {
  double ax = 1, ay = 0, bx = 0, by = 1;
  cairo_user_to_device_distance(context, &ax, &ay);
  cairo_user_to_device_distance(context, &bx, &by);
  if (std::max(std::hypot(ax, ay), std::hypot(bx, by)) <= kLargestArcRadius) {
    cairo_arc(context, 0, 0, 1, 0, 2 * 3.14159265358979323846);
    return;
  }
  const double k = kQuarterCircleHandle;
  cairo_move_to(context, 1, 0);
  cairo_curve_to(context, 1, k, k, 1, 0, 1);
  cairo_curve_to(context, -k, 1, -1, k, -1, 0);
  cairo_curve_to(context, -1, -k, -k, -1, 0, -1);
  cairo_curve_to(context, k, -1, 1, -k, 1, 0);
  cairo_close_path(context);
}

}  // namespace

void paintShape(cairo_t* context, const Shape& shape, double alpha) {
  const Rect& box = shape.box();
  const double opacity = std::clamp(shape.fillAlpha(), 0.0, 1.0) * alpha;
  if (!(opacity > 0) || !(box.width() > 0) || !(box.height() > 0)) return;
  const std::uint32_t rgb = shape.fillColor();
  cairo_set_source_rgba(context, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0,
                        (rgb & 0xFF) / 255.0, opacity);
  if (shape.kind() == Shape::Kind::Rectangle) {
    cairo_rectangle(context, box.left, box.top, box.width(), box.height());
  } else {
    cairo_save(context);
    const Point centre = box.centre();
    cairo_translate(context, centre.x, centre.y);
    cairo_scale(context, box.width() / 2, box.height() / 2);
    unitCirclePath(context);
    cairo_restore(context);  // the path stays where it was drawn
  }
  cairo_fill(context);
}

bool paintBitmap(cairo_t* context, const Bitmap& bitmap, double alpha) {
  const Image* image = bitmap.image().get();
  if (!image || !(bitmap.width() > 0) || !(bitmap.height() > 0) || !(alpha > 0)) return true;
  if (image->empty()) return true;
  if (image->pixels.size() != std::size_t(image->width) * std::size_t(image->height)) return false;
  // cairo only reads a surface used as a source, so the const pixels are never written.
  auto* pixels = reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(image->pixels.data()));
  SurfacePtr source(cairo_image_surface_create_for_data(pixels, CAIRO_FORMAT_ARGB32, image->width,
                                                        image->height,
                                                        image->width * int(sizeof(std::uint32_t))));
  if (cairo_surface_status(source.get()) != CAIRO_STATUS_SUCCESS) return false;

  cairo_save(context);
  cairo_scale(context, bitmap.width() / image->width, bitmap.height() / image->height);
  cairo_rectangle(context, 0, 0, image->width, image->height);
  cairo_clip(context);
  cairo_set_source_surface(context, source.get(), 0, 0);
  cairo_pattern_t* pattern = cairo_get_source(context);
  // Padding keeps the filter from fading the image's edges into transparency.
  cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
  cairo_pattern_set_filter(pattern, bitmap.smoothing() ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
  if (alpha >= 1)
    cairo_paint(context);
  else
    cairo_paint_with_alpha(context, alpha);
  cairo_restore(context);
  return true;
}

}  // namespace rt
