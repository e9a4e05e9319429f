#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "runtime/device/picture_saver.h"
#include "runtime/display_object.h"

namespace shell {

// The picture of the child's dish, and keeping it. The dish (the decorating scene's background
// group) is drawn alone, in its own coordinates, into a 1280 × 720 picture on white, whatever the
// screen's size or where the dish stands on it; the picture is a baseline JPEG at quality 100.
class DishPicture {
 public:
  static constexpr int width = 1280;
  static constexpr int height = 720;
  static constexpr int quality = 100;
  static constexpr std::string_view fileName = "Brisolde.jpg";

  // An object drawn in its own coordinates into a `width` × `height` picture on white, as a
  // baseline JPEG file at `quality`; empty when it cannot be made.
  using Photograph = std::function<std::vector<std::uint8_t>(const rt::DisplayObject&, int width,
                                                             int height, int quality)>;

  // `saver` must outlive it.
  DishPicture(Photograph photograph, rt::PictureSaver& saver)
      : photograph_(std::move(photograph)), saver_(saver) {}

  // The JPEG file of `dish`; empty, with a log line, when it cannot be made.
  std::vector<std::uint8_t> jpeg(const rt::DisplayObject& dish) const;
  // Hands the picture of `dish` to the device to keep as "Brisolde.jpg"; it does not wait.
  void keep(const rt::DisplayObject& dish) const;

 private:
  Photograph photograph_;
  rt::PictureSaver& saver_;
};

}  // namespace shell
