#pragma once

#include <string_view>

#include "runtime/clip.h"
#include "runtime/library.h"

namespace shell {

// A scene of the root timeline with a script of its own. The shell binds its entry to the
// root's frame of its label; a label without one shows a placeholder.
class Scene {
 public:
  virtual ~Scene() = default;

  // The root label it plays on ("page1", ...).
  virtual std::string_view label() const = 0;
  // Binds what its clips do by themselves (callbacks, hidden children, panel buttons) to the
  // art's symbols. Called once, when the root is attached: the toolkit is there, and no scene
  // object is built yet.
  virtual void bind(rt::Library& library) = 0;
  // Its entry script: runs each time the root enters its frame, the toolkit being there.
  virtual void enter(rt::Clip& root) = 0;
};

}  // namespace shell
