#include "shell/toolkit/scene_kit.h"

#include "runtime/debug_log.h"

namespace shell {

SceneKit::SceneKit(rt::Runtime& runtime, const std::shared_ptr<rt::Clip>& root,
                   ToolkitSounds sounds)
    : root_(runtime, root),
      timer_(runtime.clock()),
      cursor_(root_, std::move(sounds.stopWaterChannel)),
      hover_(runtime.stage(), std::move(sounds.rollSound)),
      buttons_(hover_),
      motion_(runtime),
      carryOverControls_(root_, cursor_) {}

bool SceneKit::install(rt::Library& library, std::string_view dragCursorSymbol) const {
  carryOverControls_.install();
  return cursor_.bindTo(library, dragCursorSymbol);
}

StepFunction SceneKit::step(std::string name, std::string_view scene,
                            StepFunction::Work work) const {
  return StepFunction(std::move(name), scene, root_.weakRoot(), std::move(work));
}

bool SceneKit::enable(std::string_view path) const {
  const auto button = root_.find(path);
  if (!button) {
    rt::debugLog("[shell] enable: the root has no \"" + std::string(path) + "\"");
    return false;
  }
  buttons_.apply(*button);
  return true;
}

std::weak_ptr<rt::DisplayObject> SceneKit::object(std::string_view word,
                                                  std::string_view path) const {
  auto found = root_.find(path);
  if (!found) {
    rt::debugLog("[shell] " + std::string(word) + ": the root has no \"" + std::string(path) +
                 "\"");
  }
  return found;
}

void SceneKit::slideX(std::string_view path, double target, double delaySeconds) const {
  if (auto o = object("slideX", path).lock()) motion_.slideX(o, target, delaySeconds);
}

void SceneKit::slideY(std::string_view path, double target, double delaySeconds) const {
  if (auto o = object("slideY", path).lock()) motion_.slideY(o, target, delaySeconds);
}

void SceneKit::zoomIn(std::string_view path, double seconds) const {
  if (auto o = object("zoomIn", path).lock()) motion_.zoomIn(o, seconds);
}

void SceneKit::zoomOut(std::string_view path, double seconds) const {
  if (auto o = object("zoomOut", path).lock()) motion_.zoomOut(o, seconds);
}

void SceneKit::flyIn(std::string_view path, int startPoint) const {
  if (auto o = object("flyIn", path).lock()) motion_.flyIn(o, startPoint);
}

void SceneKit::fadeIn(std::string_view path) const {
  if (auto o = object("fadeIn", path).lock()) motion_.fadeIn(o);
}

void SceneKit::fadeOut(std::string_view path) const {
  if (auto o = object("fadeOut", path).lock()) motion_.fadeOut(o);
}

int SceneKit::randomNumber(int min, int max) const {
  return root_.runtime().random().randomNumber(min, max);
}

void SceneKit::startMaskAnim() const {
  if (const auto wipe = root_.findClip("maskanim")) {
    wipe->gotoAndPlay(2);
  } else {
    rt::debugLog("[shell] scene entry: the root has no clip maskanim");
  }
}

}  // namespace shell
