/*
 * Swaps the drag cursor and the system pointer as a carried item passes over controls. install
 * registers a copy of the rule on the stage; each move then asks here_ for the current list and
 * lets the probe tests decide which of the two shows.
 */
#include "shell/toolkit/carry_over_controls.h"

#include <algorithm>

#include "runtime/event.h"

namespace shell {

void CarryOverControls::install() const {
  root_.runtime().stage().addEventListener(rt::events::move, "mmove_Fun",
                                           [rule = *this](rt::Event&) { rule.onMove(); });
}

void CarryOverControls::onMove() const {
  const std::vector<std::string>* controls = here_ ? here_() : nullptr;
  // An empty list ends the rule before the mute buttons are tested, so they count only where at
  // least one control is listed.
  if (!controls || controls->empty()) return;
  const auto cursor = root_.find(DragCursor::name);
  if (!cursor) return;

  rt::Pointer& pointer = root_.runtime().pointer();
  const bool overControl =
      cursor_.over("snd_mc") || cursor_.over("snd_mc1") ||
      std::any_of(controls->begin(), controls->end(),
                  [this](const std::string& control) { return cursor_.over(control); });
  if (overControl) {
    cursor->setVisible(false);
    pointer.setVisible(true);
    return;
  }
  const int frame = cursor_.frame();
  // With frame 5, say, leaving a control shows the item and hides the pointer again; on 1 or 102
  // both stay as they are.
  if (frame != DragCursor::empty && frame != DragCursor::pointerShownCarry) {
    cursor->setVisible(true);
    pointer.setVisible(false);
  }
}

}  // namespace shell
