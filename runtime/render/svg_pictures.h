#pragma once

#include <cairo.h>

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "runtime/geometry.h"
#include "runtime/picture.h"
#include "runtime/render/raster_cache.h"
#include "runtime/render/raster_scale.h"
#include "runtime/render/settled_transform.h"

namespace rt {

// The SVG pictures of the art library, read from one folder with librsvg. Each picture is
// rasterised once per effective scale (in steps, so that a zoom does not rasterise every frame;
// one scale for both axes, the larger, so that librsvg never draws stretched) and painted
// through the rest of its transform, stretch included. One that stays turned, mirrored, stretched
// or between steps for a few frames gets a raster painted once through that transform, so that
// painting it afterwards is a plain copy. Rasters land on whole pixels and are kept within a
// budget of bytes, least recently used out first.
class SvgPictures {
 public:
  static constexpr std::size_t kDefaultCacheBytes = 96u << 20;

  // Reads `source` names as paths inside `folder` (".svg" is added to a name without an
  // extension). Files are read when first asked for and kept.
  explicit SvgPictures(std::filesystem::path folder, std::size_t cacheBytes = kDefaultCacheBytes);
  ~SvgPictures();
  SvgPictures(const SvgPictures&) = delete;
  SvgPictures& operator=(const SvgPictures&) = delete;

  // The picture's own box: its viewBox, or else (0, 0, width, height), in the SVG's own units
  // with the origin at its (0, 0). None, logged once, for a missing or broken file.
  std::optional<Rect> box(const std::string& source);

  // Draws the picture's SVG into its box in the context's current user space, with `alpha`.
  // A picture whose file cannot be read draws nothing.
  void draw(cairo_t* context, const Picture& picture, double alpha = 1);

  // How many times librsvg has drawn a picture, how many rasters of settled transforms have been
  // made, and the bytes the kept rasters take.
  std::size_t rasterisations() const { return rasterisations_; }
  std::size_t settledRasters() const { return settledRasters_; }
  std::size_t cachedBytes() const { return rasters_.bytes(); }

 private:
  struct Document;
  // A raster at a scale step (settled false: its step in `a` and `d`), or for a settled
  // transform (its matrix without translation in a, b, c, d).
  struct RasterKey {
    const Document* document = nullptr;
    bool settled = false;
    int a = 0;
    int b = 0;
    int c = 0;
    int d = 0;
    bool operator==(const RasterKey&) const = default;
  };
  struct RasterKeyHash {
    std::size_t operator()(const RasterKey& key) const;
  };

  // The document of `source`, read on first use; null when it cannot be read.
  const Document* document(const std::string& source);
  // The raster at a uniform scale step, made when missing; null when no raster can be made.
  cairo_surface_t* stepRaster(const Document& document, RasterScale scale, const RasterSize& size);
  // Paints through a transform that has settled, from a raster made for it once by painting
  // the step's raster through it; false when that is not (yet) the way.
  bool paintSettled(cairo_t* context, const Document& document, RasterScale scale,
                    const RasterSize& stepSize, double alpha);
  // Draws the document through `transform` into a new raster of `width` × `height` pixels.
  cairo_surface_t* rasterise(const Document& document, const RasterKey& key, int width, int height,
                             const cairo_matrix_t& transform);

  std::filesystem::path folder_;
  std::unordered_map<std::string, std::unique_ptr<Document>> documents_;
  RasterCache<RasterKey, RasterKeyHash> rasters_;
  std::unordered_map<RasterKey, int, RasterKeyHash> sightings_;  // of transforms not yet settled
  std::size_t rasterisations_ = 0;
  std::size_t settledRasters_ = 0;
};

}  // namespace rt
