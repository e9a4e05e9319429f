#pragma once

#include <cairo.h>

#include <cstdint>

#include "runtime/image.h"
#include "runtime/render/cairo_handles.h"

namespace rt {

// The pixels a frame is drawn into: an ARGB32 cairo image (native-endian words, alpha
// premultiplied), the form the window uploads into its ARGB8888 texture.
class Canvas {
 public:
  // A transparent black canvas; a size outside 0..32767 is logged and gives an empty canvas.
  Canvas(int width, int height);
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  // The context that draws into it; the renderer leaves its state as it found it.
  cairo_t* context() const { return context_.get(); }
  cairo_surface_t* surface() const { return surface_.get(); }

  // The rows of pixels, `stride()` bytes apart; null for an empty canvas. Reading them after
  // drawing through context() directly needs flush() first (the renderer flushes).
  const unsigned char* data() const;
  int stride() const;
  void flush() const { cairo_surface_flush(surface_.get()); }

  // A copy of the pixels with no gaps between rows.
  Image toImage() const;
  // The pixels where they are, flushed; valid until the canvas is drawn into or goes.
  PixelRows rows() const;
  // Fills every pixel with the opaque colour 0xRRGGBB.
  void clear(std::uint32_t rgb);

 private:
  int width_ = 0;
  int height_ = 0;
  SurfacePtr surface_;
  ContextPtr context_;
};

}  // namespace rt
