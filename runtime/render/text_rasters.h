#pragma once

#include <cairo.h>

#include <cstddef>
#include <memory>
#include <string>

#include "runtime/render/raster_cache.h"
#include "runtime/render/raster_scale.h"
#include "runtime/text/pango_text.h"
#include "runtime/text_field.h"

namespace rt {

// Text fields drawn through pango once per look and kept as rasters, bounded in bytes like the
// pictures' rasters: laying out text every frame costs more than painting its pixels.
class TextRasters {
 public:
  static constexpr std::size_t kDefaultCacheBytes = 32u << 20;

  explicit TextRasters(const PangoText& text, std::size_t cacheBytes = kDefaultCacheBytes)
      : text_(text), rasters_(cacheBytes) {}
  TextRasters(const TextRasters&) = delete;
  TextRasters& operator=(const TextRasters&) = delete;

  // Draws the field's text, clipped to its box, in the context's current user space.
  void draw(cairo_t* context, const TextField& field, double alpha = 1);

  // How many rasters have been drawn through pango so far.
  std::size_t rasterisations() const { return rasterisations_; }
  std::size_t cachedBytes() const { return rasters_.bytes(); }

 private:
  // Everything that changes how a field looks. A style sheet counts by identity: a field
  // restyles by being given another sheet.
  struct Look {
    std::string text;
    bool html = false;
    std::shared_ptr<const StyleSheet> styleSheet;
    TextFormat format;
    double width = 0;
    double height = 0;
    bool multiline = false;
    bool wordWrap = false;
    RasterScale scale;
    bool operator==(const Look&) const = default;
  };
  struct LookHash {
    std::size_t operator()(const Look& look) const;
  };

  cairo_surface_t* raster(const TextField& field, const Look& look, const RasterSize& size);

  const PangoText& text_;
  RasterCache<Look, LookHash> rasters_;
  std::size_t rasterisations_ = 0;
};

}  // namespace rt
