#pragma once

#include <memory>

#include "runtime/display_object.h"
#include "runtime/image.h"

namespace rt {

// A decoded image on the display list (an icon from the server, the dish picture), drawn into
// (0, 0, width, height) of its own coordinates.
class Bitmap : public DisplayObject {
 public:
  // `width` and `height` default to the image's own size; smoothing (default on) filters the
  // image when it is scaled, off it shows hard pixels.
  explicit Bitmap(std::shared_ptr<const Image> image, double width = -1, double height = -1,
                  bool smoothing = true)
      : image_(std::move(image)),
        width_(width >= 0 ? width : image_ ? image_->width : 0),
        height_(height >= 0 ? height : image_ ? image_->height : 0),
        smoothing_(smoothing) {}

  const std::shared_ptr<const Image>& image() const { return image_; }
  double width() const { return width_; }
  double height() const { return height_; }
  bool smoothing() const { return smoothing_; }
  void setSize(double width, double height) { width_ = width, height_ = height; }
  void setSmoothing(bool value) { smoothing_ = value; }

  std::optional<Rect> localBox() const override { return Rect{0, 0, width_, height_}; }

 private:
  std::shared_ptr<const Image> image_;
  double width_;
  double height_;
  bool smoothing_;
};

}  // namespace rt
