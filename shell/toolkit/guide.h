#pragma once

#include <string>
#include <string_view>

#include "runtime/display_object.h"
#include "shell/toolkit/scene_root.h"

namespace shell {

// A scene's guide: a clip whose frames each show a pointing arrow and carry the hit areas
// that count at that moment; frame 1 shows no guide. To enable a hit area is to give it the
// hand cursor, and a press counts only on a hit area that has it, so an area counts once per
// frame visit: leaving the frame rebuilds it without.
class Guide {
 public:
  Guide(SceneRoot root, std::string path) : root_(std::move(root)), path_(std::move(path)) {}

  // Shows `frame` (1: no guide).
  void show(int frame) const;
  // Shows `frame` and enables its hit area `area`.
  void enable(int frame, std::string_view area) const;
  // The frame it shows; 1 without a guide.
  int frame() const;

  // Whether `pressed` is an enabled hit area named `area`.
  static bool isEnabled(const rt::DisplayObject* pressed, std::string_view area);

 private:
  SceneRoot root_;
  std::string path_;
};

}  // namespace shell
