#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "runtime/clip.h"
#include "runtime/runtime.h"

namespace shell {

// Where the toolkit finds the game: the runtime and the root timeline. The display owns the
// root, so it is held weakly; named objects are looked up anew each time, since scenes build
// and drop them as they come and go. Copies refer to the same root.
class SceneRoot {
 public:
  SceneRoot(rt::Runtime& runtime, const std::shared_ptr<rt::Clip>& root)
      : runtime_(&runtime), root_(root) {}

  rt::Runtime& runtime() const { return *runtime_; }
  // Null once the root is gone.
  std::shared_ptr<rt::Clip> root() const { return root_.lock(); }
  const std::weak_ptr<rt::Clip>& weakRoot() const { return root_; }
  // The scene the game is in: the root's current label (empty without a root).
  std::string scene() const;
  bool inScene(std::string_view scene) const;

  // The object at `path` on the root ("dragMc.hitMc"), or null.
  std::shared_ptr<rt::DisplayObject> find(std::string_view path) const;
  // The clip at `path`, or null when there is none or it is no clip.
  std::shared_ptr<rt::Clip> findClip(std::string_view path) const;

 private:
  rt::Runtime* runtime_;
  std::weak_ptr<rt::Clip> root_;
};

}  // namespace shell
