#pragma once

#include <functional>
#include <string>
#include <vector>

#include "shell/toolkit/drag_cursor.h"
#include "shell/toolkit/scene_root.h"

namespace shell {

// mmove_Fun, run on every pointer move on the stage for the whole run. In a scene whose carried
// items give way to its controls, while the drop probe overlaps a mute button or one of those
// controls, the cursor hides and the system pointer shows, so the child sees what they are about
// to press; away from them, a cursor showing an item (neither frame 1 nor 102) shows again and
// the system pointer hides. Elsewhere it does nothing.
class CarryOverControls {
 public:
  // The controls that carried items give way to in the scene the game is in; none or empty
  // where they never do.
  using ControlsHere = std::function<const std::vector<std::string>*()>;

  CarryOverControls(SceneRoot root, DragCursor cursor, ControlsHere controlsHere)
      : root_(std::move(root)), cursor_(std::move(cursor)), here_(std::move(controlsHere)) {}

  // Registers the rule for every move on the stage (listener "mmove_Fun"; never doubled). The
  // listener holds a copy of the rule, so this object may go.
  void install() const;
  // What a move does.
  void onMove() const;

 private:
  SceneRoot root_;
  DragCursor cursor_;
  ControlsHere here_;
};

}  // namespace shell
