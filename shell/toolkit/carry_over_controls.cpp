#include "shell/toolkit/carry_over_controls.h"

#include "runtime/event.h"

namespace shell {

void CarryOverControls::install() const {
  root_.runtime().stage().addEventListener(rt::events::move, "mmove_Fun",
                                           [rule = *this](rt::Event&) { rule.onMove(); });
}

void CarryOverControls::onMove() const {
  const std::string scene = root_.scene();
  const SceneControls* here = nullptr;
  for (const SceneControls& entry : scenes) {
    if (entry.scene == scene) here = &entry;
  }
  if (!here) return;
  const auto cursor = root_.find(DragCursor::name);
  if (!cursor) return;

  rt::Pointer& pointer = root_.runtime().pointer();
  const bool overControl = cursor_.over("snd_mc") || cursor_.over("snd_mc1") ||
                           cursor_.over(here->controls[0]) || cursor_.over(here->controls[1]);
  if (overControl) {
    cursor->setVisible(false);
    pointer.setVisible(true);
    return;
  }
  const int frame = cursor_.frame();
  if (frame != DragCursor::empty && frame != DragCursor::pointerShownCarry) {
    cursor->setVisible(true);
    pointer.setVisible(false);
  }
}

}  // namespace shell
