/*
 * Joins the toolkit's parts around one runtime and root clip, and gives scenes their guarded
 * steps, random numbers and entry wipe.
 */
#include "shell/toolkit/scene_kit.h"

#include "runtime/debug_log.h"

namespace shell {

// Members are built in the order the header declares them: root_ must stay before cursor_, hover_
// before buttons_, and both root_ and cursor_ before carryOverControls_, since each later one is
// handed the earlier.
SceneKit::SceneKit(rt::Runtime& runtime, const std::shared_ptr<rt::Clip>& root,
                   ToolkitSounds sounds, CarryOverControls::ControlsHere controlsHere)
    : root_(runtime, root),
      timer_(runtime.clock()),
      cursor_(root_, std::move(sounds.stopWaterChannel)),
      hover_(runtime.stage(), std::move(sounds.rollSound)),
      buttons_(hover_),
      motion_(runtime),
      carryOverControls_(root_, cursor_, std::move(controlsHere)) {}

bool SceneKit::install(rt::Library& library, std::string_view dragCursorSymbol) const {
  carryOverControls_.install();
  // The result speaks only for the cursor's symbol; the controls' rule is installed either way.
  return cursor_.bindTo(library, dragCursorSymbol);
}

StepFunction SceneKit::step(std::string name, std::string_view scene,
                            StepFunction::Work work) const {
  return StepFunction(std::move(name), scene, root_.weakRoot(), std::move(work));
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
