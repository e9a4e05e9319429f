/*
 * Walks a display tree depth first and paints its leaves with cairo, carrying down one matrix to
 * canvas pixels and one alpha. A frame starts in draw, which sets view_, the area that windows
 * narrow and against which leaves and layers are tested, so the drawing steps rely on it having
 * run. A placed object passes through drawPlaced, drawWindowed if it has a window, drawLook, which
 * decides on a separate layer, and drawContent, which returns to drawPlaced for children or goes
 * on to drawLeaf.
 */
#include "runtime/render/renderer.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>

#include "runtime/bitmap.h"
#include "runtime/container.h"
#include "runtime/debug_log.h"
#include "runtime/picture.h"
#include "runtime/render/plain_leaves.h"
#include "runtime/shape.h"
#include "runtime/text_field.h"

namespace rt {
namespace {

// A matrix cairo accepts: finite and not flat (a flat one would put the context in error).
bool drawable(const Matrix& m) {
  // A NaN or infinity in any of a to d makes det non-finite too, so only the translation needs its
  // own test.
  const double det = m.a * m.d - m.b * m.c;
  return std::isfinite(det) && std::abs(det) > 1e-12 && std::isfinite(m.tx) && std::isfinite(m.ty);
}

// Replaces the context's matrix instead of multiplying into it, so m must map all the way to
// canvas pixels, and a matrix left by a sibling does not matter.
void useMatrix(cairo_t* context, const Matrix& m) {
  cairo_matrix_t matrix;
  cairo_matrix_init(&matrix, m.a, m.b, m.c, m.d, m.tx, m.ty);
  cairo_set_matrix(context, &matrix);
}

double opacity(const DisplayObject& object) {
  const double alpha = object.alpha();
  return alpha > 0 ? std::min(alpha, 1.0) : 0;  // NaN counts as transparent
}

double brightnessOf(const DisplayObject& object) {
  const double brightness = object.brightness();
  return std::isfinite(brightness) ? std::clamp(brightness, -1.0, 1.0) : 0;
}

// The same two tests drawPlaced makes of an object, so that counting and measuring children agree
// with what gets painted.
bool shows(const DisplayObject& object) {
  return object.visible() && opacity(object) > 0;
}

// Whether more than one child shows: only then can children overlap each other.
bool showsSeveral(const Container& container) {
  int showing = 0;
  for (const auto& child : container.children())
    if (shows(*child) && ++showing > 1) return true;
  return false;
}

// The cairo state saved for a scope and restored when it ends, by exception too.
class SavedState {
 public:
  explicit SavedState(cairo_t* context) : context_(context) { cairo_save(context_); }
  ~SavedState() { cairo_restore(context_); }
  SavedState(const SavedState&) = delete;
  SavedState& operator=(const SavedState&) = delete;

 private:
  cairo_t* context_;
};

// A layer drawn apart and then painted onto what is below it at once; dropped if never painted.
class Layer {
 public:
  explicit Layer(cairo_t* context) : context_(context) { cairo_push_group(context_); }
  ~Layer() {
    // Reached with the group still open when drawing threw: popping it keeps the enclosing
    // SavedState's restore matched to its own save.
    if (context_) cairo_pattern_destroy(cairo_pop_group(context_));
  }
  Layer(const Layer&) = delete;
  Layer& operator=(const Layer&) = delete;

  // Moves the colour of the layer's ink towards white (1) or black (-1) by that fraction, the
  // transparency left as it is: a brightened object keeps its outline.
  void brighten(double brightness) {
    cairo_identity_matrix(context_);
    // ATOP colours only where the layer already has ink and keeps its alpha. At -0.25, black at a
    // quarter strength takes an opaque channel of 200 to 150; at 0.5, white takes 100 to about
    // 178.
    cairo_set_operator(context_, CAIRO_OPERATOR_ATOP);
    const double ink = brightness > 0 ? 1 : 0;
    cairo_set_source_rgba(context_, ink, ink, ink, std::abs(brightness));
    cairo_paint(context_);
    cairo_set_operator(context_, CAIRO_OPERATOR_OVER);
  }

  void paint(double alpha) {
    cairo_pop_group_to_source(context_);
    if (alpha >= 1)
      cairo_paint(context_);
    else
      cairo_paint_with_alpha(context_, alpha);
    // Tells the destructor that the group is already popped.
    context_ = nullptr;
  }

 private:
  cairo_t* context_;
};

}  // namespace

Renderer::Renderer(SvgPictures& pictures, const PangoText& text, std::size_t textCacheBytes)
    : pictures_(pictures), textRasters_(text, textCacheBytes) {}

void Renderer::draw(Canvas& canvas, std::uint32_t background,
                    const std::function<void(cairo_t*)>& content) {
  canvas.clear(background);
  view_ = Rect{0, 0, double(canvas.width()), double(canvas.height())};
  cairo_t* context = canvas.context();
  try {
    SavedState saved(context);
    cairo_reset_clip(context);
    content(context);
  } catch (const std::exception& error) {
    logFailure("renderer: drawing a frame", error.what());
  } catch (...) {
    logFailure("renderer: drawing a frame", nullptr);
  }
  canvas.flush();
}

void Renderer::render(const Stage& stage, Canvas& canvas, std::uint32_t background) {
  draw(canvas, background, [&](cairo_t* context) {
    if (stage.stageWidth() <= 0 || stage.stageHeight() <= 0) return;
    const Matrix toCanvas{double(canvas.width()) / stage.stageWidth(),   0, 0,
                          double(canvas.height()) / stage.stageHeight(), 0, 0};
    for (const auto& child : stage.children())
      drawPlaced(context, *child, toCanvas, 1);
  });
}

Image Renderer::drawObject(const DisplayObject& object, int width, int height,
                           std::uint32_t background) {
  // Catches what making the canvas or copying it out throws, and gives an empty image; an
  // exception while drawing is caught in draw and still yields the partly drawn picture.
  try {
    Canvas canvas(width, height);
    drawObject(object, canvas, background);
    return canvas.toImage();
  } catch (const std::exception& error) {
    logFailure("renderer: drawing an object into a bitmap", error.what());
  } catch (...) {
    logFailure("renderer: drawing an object into a bitmap", nullptr);
  }
  return Image{};
}

void Renderer::drawObject(const DisplayObject& object, Canvas& canvas, std::uint32_t background) {
  // Starting at drawContent passes over the steps that would apply the object's own matrix, alpha,
  // window and brightness; its children still go through drawPlaced.
  draw(canvas, background, [&](cairo_t* context) { drawContent(context, object, Matrix{}, 1); });
}

void Renderer::drawPlaced(cairo_t* context, const DisplayObject& object,
                          const Matrix& parentToCanvas, double alpha) {
  if (!object.visible()) return;
  const double faded = alpha * opacity(object);
  if (!(faded > 0)) return;
  const Matrix toCanvas = parentToCanvas * object.localMatrix();
  if (!drawable(toCanvas)) return;
  if (const auto& window = object.window())
    return drawWindowed(context, object, parentToCanvas, *window, toCanvas, faded);
  drawLook(context, object, toCanvas, faded);
}

void Renderer::drawWindowed(cairo_t* context, const DisplayObject& object,
                            const Matrix& parentToCanvas, const Rect& window,
                            const Matrix& toCanvas, double alpha) {
  // Upright even when the parent is turned, so it serves only for skipping and sizing; the clip
  // below follows the window's real edges. Nested windows narrow view_ in turn: 100 to 300 and
  // then 200 to 500 across leave 200 to 300.
  const Rect onCanvas = parentToCanvas.apply(window);
  if (!onCanvas.overlaps(view_)) return;
  SavedState saved(context);
  useMatrix(context, parentToCanvas);
  // cairo_save does not cover the current path, and a leftover one would be added to the clip.
  cairo_new_path(context);
  cairo_rectangle(context, window.left, window.top, window.width(), window.height());
  cairo_clip(context);
  // What lies wholly outside the window is skipped, and layers inside it are no larger than it.
  // A failure ends the frame, and the next one starts again from the whole canvas.
  const Rect outer = std::exchange(view_, view_.intersected(onCanvas));
  drawLook(context, object, toCanvas, alpha);
  view_ = outer;
}

void Renderer::drawLook(cairo_t* context, const DisplayObject& object, const Matrix& toCanvas,
                        double alpha) {
  const double brightness = brightnessOf(object);
  const Container* container = object.asContainer();
  // Two opaque children faded to 0.5 one by one would let the lower show at 25 % through the upper
  // where they overlap; faded as a layer, only the upper shows there. A leaf or a lone child can
  // take the alpha directly, while brightness needs finished pixels to work on.
  const bool asOneLayer = brightness != 0 || (alpha < 1 && container && showsSeveral(*container));
  if (!asOneLayer) return drawContent(context, object, toCanvas, alpha);

  const std::optional<Rect> ink = inkOnCanvas(object, toCanvas);
  if (!ink) return;
  SavedState saved(context);
  // The layer is only as large as the clip: the object's pixels, not the whole canvas.
  cairo_identity_matrix(context);
  cairo_rectangle(context, ink->left, ink->top, ink->width(), ink->height());
  cairo_clip(context);
  // Made after the clip, because cairo sizes a group by the clip in force when it is pushed, and
  // after saved, so that it is destroyed first.
  Layer layer(context);
  // Drawn at full alpha, since paint applies it once to the whole; passing 0.5 here as well would
  // give 0.25.
  drawContent(context, object, toCanvas, 1);
  if (brightness != 0) layer.brighten(brightness);
  layer.paint(alpha);
}

void Renderer::drawContent(cairo_t* context, const DisplayObject& object, const Matrix& toCanvas,
                           double alpha) {
  if (const Container* container = object.asContainer()) {
    // An alpha below 1 gets here only when at most one child shows, as drawLook sends the other
    // cases through a layer.
    for (const auto& child : container->children())
      drawPlaced(context, *child, toCanvas, alpha);
    return;
  }
  const std::optional<Rect> box = object.localBox();
  if (!box || !toCanvas.apply(*box).overlaps(view_)) return;
  useMatrix(context, toCanvas);
  drawLeaf(context, object, alpha);
}

void Renderer::drawLeaf(cairo_t* context, const DisplayObject& leaf, double alpha) {
  if (const auto* shape = dynamic_cast<const Shape*>(&leaf)) {
    paintShape(context, *shape, alpha);
  } else if (const auto* picture = dynamic_cast<const Picture*>(&leaf)) {
    pictures_.draw(context, *picture, alpha);
  } else if (const auto* field = dynamic_cast<const TextField*>(&leaf)) {
    textRasters_.draw(context, *field, alpha);
  } else if (const auto* bitmap = dynamic_cast<const Bitmap*>(&leaf)) {
    if (!paintBitmap(context, *bitmap, alpha) && !loggedBadImage_) {
      loggedBadImage_ = true;
      debugLog("[runtime] renderer: a bitmap's pixels do not match its image size; not drawn");
    }
  }
}

// Unites the boxes of what shows below the object, skipping the children drawPlaced would skip.
// Children's windows are not considered, so the result can be larger than what is painted, which
// costs layer size but cuts nothing.
std::optional<Rect> Renderer::inkOnCanvas(const DisplayObject& object,
                                          const Matrix& toCanvas) const {
  std::optional<Rect> ink;
  if (const Container* container = object.asContainer()) {
    for (const auto& child : container->children()) {
      if (!shows(*child)) continue;
      const Matrix childToCanvas = toCanvas * child->localMatrix();
      if (!drawable(childToCanvas)) continue;
      if (const auto inner = inkOnCanvas(*child, childToCanvas))
        ink = ink ? ink->united(*inner) : *inner;
    }
  } else if (const auto box = object.localBox()) {
    ink = toCanvas.apply(*box);
  }
  // With view_ from 0 to 800, ink from -3.2 to 10.4 across becomes 0 to 11.
  if (!ink || !ink->overlaps(view_)) return std::nullopt;
  // Whole pixels, so that the layer's edges do not cut antialiased ones.
  return Rect{
      std::max(std::floor(ink->left), view_.left), std::max(std::floor(ink->top), view_.top),
      std::min(std::ceil(ink->right), view_.right), std::min(std::ceil(ink->bottom), view_.bottom)};
}

}  // namespace rt
