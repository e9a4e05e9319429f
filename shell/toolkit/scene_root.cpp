/*
 * Answers questions about the root by locking it anew in each call, so a root that is gone gives
 * an empty string, false or null.
 */
#include "shell/toolkit/scene_root.h"

namespace shell {

std::string SceneRoot::scene() const {
  const auto root = root_.lock();
  return root ? std::string(root->currentLabel()) : std::string();
}

bool SceneRoot::inScene(std::string_view scene) const {
  const auto root = root_.lock();
  return root && root->currentLabel() == scene;
}

std::shared_ptr<rt::DisplayObject> SceneRoot::find(std::string_view path) const {
  const auto root = root_.lock();
  return root ? root->find(path) : nullptr;
}

std::shared_ptr<rt::Clip> SceneRoot::findClip(std::string_view path) const {
  auto object = find(path);
  if (!object || !object->asClip()) return nullptr;
  // Shares ownership with `object` while pointing at its clip, so the clip lives as long as the
  // caller holds the result.
  return std::shared_ptr<rt::Clip>(object, object->asClip());
}

}  // namespace shell
