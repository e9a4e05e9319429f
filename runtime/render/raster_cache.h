#pragma once

#include <cairo.h>

#include <cstddef>
#include <list>
#include <unordered_map>
#include <utility>

#include "runtime/render/cairo_handles.h"

namespace rt {

// Rasters kept between frames, bounded in bytes: when a new one goes over the budget, the least
// recently used ones go first. The newest raster always stays, even alone over the budget, so
// that the frame that needs it can paint it.
template <class Key, class Hash = std::hash<Key>>
class RasterCache {
 public:
  explicit RasterCache(std::size_t budgetBytes) : budget_(budgetBytes) {}
  RasterCache(const RasterCache&) = delete;
  RasterCache& operator=(const RasterCache&) = delete;

  // The raster kept for `key`, now the most recently used; null when there is none.
  cairo_surface_t* find(const Key& key) {
    const auto found = index_.find(key);
    if (found == index_.end()) return nullptr;
    order_.splice(order_.begin(), order_, found->second);
    return found->second->raster.get();
  }

  // Keeps `raster` for `key` (replacing what was kept for it) and returns it.
  cairo_surface_t* insert(const Key& key, SurfacePtr raster) {
    erase(key);
    const std::size_t size = bytesOf(raster.get());
    order_.push_front(Entry{key, std::move(raster), size});
    index_.emplace(key, order_.begin());
    bytes_ += size;
    while (bytes_ > budget_ && order_.size() > 1)
      erase(order_.back().key);
    return order_.front().raster.get();
  }

  std::size_t bytes() const { return bytes_; }
  std::size_t budget() const { return budget_; }
  std::size_t size() const { return order_.size(); }
  void clear() {
    index_.clear();
    order_.clear();
    bytes_ = 0;
  }

 private:
  struct Entry {
    Key key;
    SurfacePtr raster;
    std::size_t bytes;
  };

  static std::size_t bytesOf(cairo_surface_t* raster) {
    return std::size_t(cairo_image_surface_get_stride(raster)) *
           std::size_t(cairo_image_surface_get_height(raster));
  }

  void erase(const Key& key) {
    const auto found = index_.find(key);
    if (found == index_.end()) return;
    bytes_ -= found->second->bytes;
    order_.erase(found->second);
    index_.erase(found);
  }

  std::size_t budget_;
  std::size_t bytes_ = 0;
  std::list<Entry> order_;  // most recently used first
  std::unordered_map<Key, typename std::list<Entry>::iterator, Hash> index_;
};

}  // namespace rt
