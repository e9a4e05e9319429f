#include "runtime/render/svg_pictures.h"

#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "runtime/debug_log.h"
#include "runtime/storage/regular_file.h"

namespace rt {
namespace {

struct HandleRelease {
  void operator()(RsvgHandle* handle) const { g_object_unref(handle); }
};
using HandlePtr = std::unique_ptr<RsvgHandle, HandleRelease>;

// The art's pictures are drawn by hand, the largest 20 KB: a file fifty times that is no picture
// of the art, and drawing whatever it holds could take any time and memory.
constexpr std::size_t kLargestPicture = 1u << 20;

void logProblem(const std::string& source, const std::string& problem) {
  debugLog("[runtime] picture \"" + source + "\": " + problem + "; it is not drawn");
}

std::string messageOf(GError* error) {
  std::string message = error && error->message ? error->message : "unknown error";
  g_clear_error(&error);
  return message;
}

// The box of a loaded document, or none when it gives no usable size.
std::optional<Rect> boxOf(RsvgHandle* handle) {
  gboolean hasWidth = false;
  gboolean hasHeight = false;
  gboolean hasViewBox = false;
  RsvgLength width{};
  RsvgLength height{};
  RsvgRectangle viewBox{};
  rsvg_handle_get_intrinsic_dimensions(handle, &hasWidth, &width, &hasHeight, &height, &hasViewBox,
                                       &viewBox);
  const auto usable = [](double x, double y, double w, double h) {
    return std::isfinite(x) && std::isfinite(y) && std::isfinite(w) && std::isfinite(h) && w > 0 &&
           h > 0;
  };
  if (hasViewBox && usable(viewBox.x, viewBox.y, viewBox.width, viewBox.height))
    return Rect::fromSize(viewBox.x, viewBox.y, viewBox.width, viewBox.height);
  double pixelsAcross = 0;
  double pixelsDown = 0;
  if (rsvg_handle_get_intrinsic_size_in_pixels(handle, &pixelsAcross, &pixelsDown) &&
      usable(0, 0, pixelsAcross, pixelsDown))
    return Rect{0, 0, pixelsAcross, pixelsDown};
  return std::nullopt;
}

}  // namespace

struct SvgPictures::Document {
  std::string source;
  HandlePtr handle;
  Rect box;
};

std::size_t SvgPictures::RasterKeyHash::operator()(const RasterKey& key) const {
  std::size_t seed = std::hash<const Document*>{}(key.document);
  for (int value : {int(key.settled), key.a, key.b, key.c, key.d})
    hashInto(seed, value);
  return seed;
}

SvgPictures::SvgPictures(std::filesystem::path folder, std::size_t cacheBytes)
    : folder_(std::move(folder)), rasters_(cacheBytes) {}

// The rasters go before the documents their keys point at.
SvgPictures::~SvgPictures() {
  rasters_.clear();
}

std::optional<Rect> SvgPictures::box(const std::string& source) {
  if (const Document* found = document(source)) return found->box;
  return std::nullopt;
}

const SvgPictures::Document* SvgPictures::document(const std::string& source) {
  if (const auto found = documents_.find(source); found != documents_.end())
    return found->second.get();
  std::unique_ptr<Document>& slot = documents_[source];  // stays null when the file is unusable

  std::filesystem::path path = folder_ / source;
  if (!path.has_extension()) path += ".svg";
  std::error_code failure;
  if (!std::filesystem::is_regular_file(path, failure)) {
    logProblem(source, "no file " + path.string());
    return nullptr;
  }
  const IoResult<std::string> bytes = readRegularFile(path, kLargestPicture);
  if (!bytes.ok()) {
    logProblem(source, "cannot read it: " + bytes.status().message());
    return nullptr;
  }
  // One entity used a thousand times makes a file of kilobytes a text of gigabytes; the art's
  // pictures declare none.
  if (bytes.value().find("<!ENTITY") != std::string::npos) {
    logProblem(source, path.string() + " declares XML entities, which no picture of the art needs");
    return nullptr;
  }
  GFile* file = g_file_new_for_path(path.c_str());  // what relative references start from
  GInputStream* stream =
      g_memory_input_stream_new_from_data(bytes.value().data(), bytes.value().size(), nullptr);
  GError* error = nullptr;
  HandlePtr handle(
      rsvg_handle_new_from_stream_sync(stream, file, RSVG_HANDLE_FLAGS_NONE, nullptr, &error));
  g_object_unref(stream);
  g_object_unref(file);
  if (!handle) {
    logProblem(source, "cannot read " + path.string() + " (" + messageOf(error) + ")");
    return nullptr;
  }
  rsvg_handle_set_dpi(handle.get(), 96);
  const std::optional<Rect> box = boxOf(handle.get());
  if (!box) {
    logProblem(source, path.string() + " has neither a viewBox nor a width and height");
    return nullptr;
  }
  slot = std::make_unique<Document>(Document{source, std::move(handle), *box});
  return slot.get();
}

void SvgPictures::draw(cairo_t* context, const Picture& picture, double alpha) {
  const Rect& place = picture.box();
  if (!(alpha > 0) || !(place.width() != 0) || !(place.height() != 0)) return;
  const Document* found = document(picture.source());
  if (!found) return;
  const Rect& own = found->box;
  alpha = std::min(alpha, 1.0);

  cairo_save(context);
  // From the SVG's own units into the picture's box.
  cairo_translate(context, place.left, place.top);
  cairo_scale(context, place.width() / own.width(), place.height() / own.height());
  if (const auto effective = RasterScale::of(context)) {
    // librsvg 2.54 misplaces text anchored at its middle or end when the axes scale apart (it
    // measures the text's width at the scale down and moves it by that across, off its place
    // and out of its raster), so it only ever draws at one scale for both axes; painting the
    // raster stretches it.
    const RasterScale scale = effective->uniform();
    const RasterSize size = RasterSize::of(scale, own.width(), own.height());
    cairo_matrix_t m;
    cairo_get_matrix(context, &m);
    const bool onStep = m.xy == 0 && m.yx == 0 && std::abs(m.xx - size.scaleX) < 1e-9 * m.xx &&
                        std::abs(m.yy - size.scaleY) < 1e-9 * m.yy;
    if (onStep || !paintSettled(context, *found, scale, size, alpha)) {
      if (cairo_surface_t* pixels = stepRaster(*found, scale, size))
        paintRaster(context, pixels, size, 0, 0, alpha);
    }
  }
  cairo_restore(context);
}

cairo_surface_t* SvgPictures::stepRaster(const Document& document, RasterScale scale,
                                         const RasterSize& size) {
  const RasterKey key{&document, false, scale.stepX, 0, 0, scale.stepY};
  if (cairo_surface_t* kept = rasters_.find(key)) return kept;
  cairo_matrix_t transform;
  cairo_matrix_init_scale(&transform, size.scaleX, size.scaleY);
  return rasterise(document, key, size.width, size.height, transform);
}

bool SvgPictures::paintSettled(cairo_t* context, const Document& document, RasterScale scale,
                               const RasterSize& stepSize, double alpha) {
  // A transform seen this often in a row of frames is taken to stay; one that moves on (a
  // turning or zooming picture) keeps being painted through its scale step's raster.
  constexpr int kSightingsToSettle = 3;
  constexpr std::size_t kSightingsKept = 512;

  cairo_matrix_t m;
  cairo_get_matrix(context, &m);
  const auto settled = SettledTransform::of(m);
  if (!settled) return false;
  const auto pixels = settled->pixelsFor(document.box.width(), document.box.height());
  if (!pixels) return false;
  const RasterKey key{&document, true, settled->xx, settled->yx, settled->xy, settled->yy};
  cairo_surface_t* raster = rasters_.find(key);
  if (!raster) {
    if (sightings_.size() >= kSightingsKept) sightings_.clear();
    if (++sightings_[key] < kSightingsToSettle) return false;
    sightings_.erase(key);
    cairo_surface_t* stepPixels = stepRaster(document, scale, stepSize);
    if (!stepPixels) return false;
    // Painted from the step's raster, not drawn by librsvg: librsvg 2.54 fails on (or aborts
    // over) group opacity under a turned or mirrored transform, so it only ever draws upright.
    SurfacePtr turned(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pixels->width, pixels->height));
    if (cairo_surface_status(turned.get()) != CAIRO_STATUS_SUCCESS) return false;
    ContextPtr drawing(cairo_create(turned.get()));
    cairo_matrix_t transform = settled->linear();
    transform.x0 = -pixels->left;
    transform.y0 = -pixels->top;
    cairo_set_matrix(drawing.get(), &transform);
    paintRaster(drawing.get(), stepPixels, stepSize, 0, 0, 1);
    drawing.reset();
    cairo_surface_flush(turned.get());
    ++settledRasters_;
    raster = rasters_.insert(key, std::move(turned));
  }
  cairo_identity_matrix(context);
  cairo_set_source_surface(context, raster, std::round(m.x0) + pixels->left,
                           std::round(m.y0) + pixels->top);
  cairo_pattern_set_filter(cairo_get_source(context), CAIRO_FILTER_NEAREST);
  if (alpha >= 1)
    cairo_paint(context);
  else
    cairo_paint_with_alpha(context, alpha);
  return true;
}

cairo_surface_t* SvgPictures::rasterise(const Document& document, const RasterKey& key, int width,
                                        int height, const cairo_matrix_t& transform) {
  SurfacePtr pixels(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
  if (cairo_surface_status(pixels.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
  ContextPtr drawing(cairo_create(pixels.get()));
  cairo_set_matrix(drawing.get(), &transform);
  const RsvgRectangle viewport{0, 0, document.box.width(), document.box.height()};
  GError* error = nullptr;
  if (!rsvg_handle_render_document(document.handle.get(), drawing.get(), &viewport, &error)) {
    // Kept blank, so that the failure is logged once and not every frame.
    logProblem(document.source, "librsvg cannot draw it (" + messageOf(error) + ")");
  }
  drawing.reset();
  cairo_surface_flush(pixels.get());
  ++rasterisations_;
  return rasters_.insert(key, std::move(pixels));
}

}  // namespace rt
