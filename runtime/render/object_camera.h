#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "runtime/display_object.h"
#include "runtime/render/canvas.h"
#include "runtime/render/renderer.h"

namespace rt {

// Takes pictures of single display objects as JPEG files, each drawn in the object's own
// coordinates on white (Renderer::drawObject). It keeps its canvas from one picture to the next
// of the same size and encodes straight from it, so a picture costs its drawing and its
// encoding, not fresh memory.
class ObjectCamera {
 public:
  // `renderer` must outlive it.
  explicit ObjectCamera(Renderer& renderer) : renderer_(renderer) {}

  // `object` as a `width` × `height` baseline JPEG at `quality`; empty, with a log line, when it
  // cannot be made.
  std::vector<std::uint8_t> jpeg(const DisplayObject& object, int width, int height, int quality);

 private:
  Renderer& renderer_;
  std::unique_ptr<Canvas> canvas_;
};

}  // namespace rt
