#pragma once

#include <functional>
#include <string_view>

#include "runtime/library.h"
#include "shell/toolkit/scene_root.h"

namespace shell {

// How a scene's drop ends a carry: where the empty cursor is parked off the right edge, where
// its probe overlaps nothing, and whether it is parked before or after the drag stops. Its y
// stays where the pointer was.
struct Park {
  double x = 2700;
  bool beforeStop = false;
};

// The root clip `dragMc`, which carries items: its frame shows what is carried, frame 1
// nothing. Its child `hitMc` is the drop probe: every drop target test is a hit test of the
// probe against the target, by bounding boxes in stage coordinates, visibility playing no part.
//
// Frames: 1 nothing; 2–27 "page1"; 28–63 "page3" options; 64–79 "page11"; 80–86 "page13";
// 87–90 "page12"; 91–183 "page2" (102: a carry in which the system pointer stays visible);
// 184–185 "page3".
class DragCursor {
 public:
  static constexpr std::string_view name = "dragMc";
  static constexpr std::string_view probe = "dragMc.hitMc";
  static constexpr int empty = 1;
  static constexpr int pointerShownCarry = 102;

  // `stopWaterSound` stops the root's `watersoundChannel`: every entry of frame 1, so every
  // drop, failed ones too, ends the long-running effect of a carry.
  DragCursor(SceneRoot root, std::function<void()> stopWaterSound)
      : root_(std::move(root)), stopWaterSound_(std::move(stopWaterSound)) {}

  // Binds the frame-1 rule to every instance of the cursor's symbol ("DragCursor" in the art).
  bool bindTo(rt::Library& library, std::string_view symbol = "DragCursor") const;

  // Starts a carry: hides the system pointer (not for frame 102), shows the cursor (a carry
  // left over the controls may have hidden it), drags it centred on the pointer and shows
  // `frame`. Nothing without a cursor, or for a frame it lacks.
  void carry(int frame) const;
  // Changes what is carried to `frame`, still on the finger. Nothing while nothing is carried.
  void switchTo(int frame) const;
  // Ends a carry: frame 1, the drag stops, the cursor is parked as `park` says, the system
  // pointer shows.
  void drop(const Park& park) const;

  // Whether the probe overlaps `target` (false without one of them).
  bool over(const rt::DisplayObject* target) const;
  // The same for the root's object at `path`.
  bool over(std::string_view path) const;
  // The frame it shows (1 without a cursor).
  int frame() const;

 private:
  SceneRoot root_;
  std::function<void()> stopWaterSound_;
};

}  // namespace shell
