#include "runtime/render/object_camera.h"

#include "runtime/image/image_codec.h"

namespace rt {

std::vector<std::uint8_t> ObjectCamera::jpeg(const DisplayObject& object, int width, int height,
                                             int quality) {
  if (!canvas_ || canvas_->width() != width || canvas_->height() != height) {
    canvas_.reset();  // the old one goes before the new one is made
    canvas_ = std::make_unique<Canvas>(width, height);
  }
  renderer_.drawObject(object, *canvas_);
  return encodeJpeg(canvas_->rows(), quality);
}

}  // namespace rt
