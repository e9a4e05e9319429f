#pragma once

#include <array>
#include <string_view>

#include "shell/toolkit/drag_cursor.h"
#include "shell/toolkit/scene_root.h"

namespace shell {

// The scenes where a carried item gives way to the controls: the scene and its own two
// controls, besides the mute buttons.
struct SceneControls {
  std::string_view scene;
  std::array<std::string_view, 2> controls;
};

// mmove_Fun, run on every pointer move on the stage for the whole run. In "page11", "page12",
// "page13" and "page2", while the drop probe overlaps a mute button or one of the scene's two
// controls, the cursor hides and the system pointer shows, so the player sees what they are
// about to press; away from them, a cursor showing an item (neither frame 1 nor 102) shows
// again and the system pointer hides. Elsewhere it does nothing.
class CarryOverControls {
 public:
  static constexpr std::array<SceneControls, 4> scenes{{
      {"page11", {"moregames2", "menuBut2"}},
      {"page12", {"moregames3", "menuBut4"}},
      {"page13", {"moregames2", "menuBut3"}},
      {"page2", {"moregames1", "menuBut5"}},
  }};

  CarryOverControls(SceneRoot root, DragCursor cursor)
      : root_(std::move(root)), cursor_(std::move(cursor)) {}

  // Registers the rule for every move on the stage (listener "mmove_Fun"; never doubled). The
  // listener holds a copy of the rule, so this object may go.
  void install() const;
  // What a move does.
  void onMove() const;

 private:
  SceneRoot root_;
  DragCursor cursor_;
};

}  // namespace shell
