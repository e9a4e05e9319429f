#pragma once

#include <string>

#include "runtime/display_object.h"

namespace rt {

// A picture of the art library. The renderer draws `source` into `box`; the box is in the
// picture's own coordinates, so the registration point is the origin.
class Picture : public DisplayObject {
 public:
  Picture(std::string source, Rect box) : source_(std::move(source)), box_(box) {}

  const std::string& source() const { return source_; }
  const Rect& box() const { return box_; }

  std::optional<Rect> localBox() const override { return box_; }

 private:
  std::string source_;
  Rect box_;
};

}  // namespace rt
