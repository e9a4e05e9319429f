#pragma once

#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>

#include "runtime/display_object.h"
#include "runtime/image.h"
#include "runtime/render/canvas.h"
#include "runtime/render/svg_pictures.h"
#include "runtime/render/text_rasters.h"
#include "runtime/stage.h"
#include "runtime/text/pango_text.h"

namespace rt {

// Draws the display list into pixels with cairo: shapes, SVG pictures, bitmaps and text
// fields, in display order, each through the transforms above it. Alpha composes as it does
// on the stage: a container with alpha over overlapping children is painted as one layer, so
// its children do not show through each other. An object's window cuts what it and everything
// inside it draw. Objects off the canvas, or outside their window, cost next to nothing.
class Renderer {
 public:
  // Both are kept by reference and must outlive the renderer.
  Renderer(SvgPictures& pictures, const PangoText& text,
           std::size_t textCacheBytes = TextRasters::kDefaultCacheBytes);
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Draws the stage's display list over the opaque colour `background` (0xRRGGBB), scaled from
  // the stage's size to the canvas's on each axis (an exact fit). The stage's own placement,
  // alpha and brightness are not applied.
  void render(const Stage& stage, Canvas& canvas, std::uint32_t background = 0xFFFFFF);

  // `object` as it looks in its own coordinates, its origin at the top left of a bitmap of
  // `width` × `height` over the opaque `background`. The object's own placement, alpha,
  // brightness, visibility and window are left out (what is inside it keeps all of theirs).
  Image drawObject(const DisplayObject& object, int width, int height,
                   std::uint32_t background = 0xFFFFFF);
  // The same into `canvas`, all of which it covers, so a kept canvas can be drawn into again.
  void drawObject(const DisplayObject& object, Canvas& canvas, std::uint32_t background = 0xFFFFFF);

  const TextRasters& textRasters() const { return textRasters_; }

 private:
  // Draws `object` placed by `parentToCanvas`, faded by `alpha` from above.
  void drawPlaced(cairo_t* context, const DisplayObject& object, const Matrix& parentToCanvas,
                  double alpha);
  // Draws `object` as drawPlaced does, cut to `window` in its parent's coordinates.
  void drawWindowed(cairo_t* context, const DisplayObject& object, const Matrix& parentToCanvas,
                    const Rect& window, const Matrix& toCanvas, double alpha);
  // Draws what `object` shows, its coordinates mapped by `toCanvas`: through a layer when its
  // alpha or brightness must apply to all of it at once.
  void drawLook(cairo_t* context, const DisplayObject& object, const Matrix& toCanvas,
                double alpha);
  void drawContent(cairo_t* context, const DisplayObject& object, const Matrix& toCanvas,
                   double alpha);
  void drawLeaf(cairo_t* context, const DisplayObject& leaf, double alpha);
  // The canvas pixels what `object` draws may cover, within the canvas; none when nothing.
  std::optional<Rect> inkOnCanvas(const DisplayObject& object, const Matrix& toCanvas) const;
  // Clears `canvas` and runs `content` on it; a failure is logged and leaves what was drawn.
  void draw(Canvas& canvas, std::uint32_t background, const std::function<void(cairo_t*)>& content);

  SvgPictures& pictures_;
  TextRasters textRasters_;
  Rect view_;  // the canvas, in its pixels, while a frame is drawn (within a window: its part)
  bool loggedBadImage_ = false;  // one log line for bitmaps whose pixels do not fit their size
};

}  // namespace rt
