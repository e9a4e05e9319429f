#pragma once

#include <cairo.h>

#include "runtime/bitmap.h"
#include "runtime/shape.h"

namespace rt {

// The leaves drawn straight from their own data, with no raster kept: both paint in the
// context's current user space, the leaf's own coordinates.

// Fills the shape's rectangle or ellipse with its colour, its fill alpha times `alpha`.
void paintShape(cairo_t* context, const Shape& shape, double alpha);

// Draws the bitmap's image into (0, 0, width, height), filtered when smoothing is on. False,
// drawing nothing, when the image's pixels do not match its size.
bool paintBitmap(cairo_t* context, const Bitmap& bitmap, double alpha);

}  // namespace rt
