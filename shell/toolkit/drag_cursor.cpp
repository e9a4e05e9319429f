/*
 * Carries items on the pointer by way of the root clip dragMc, whose current frame is the record
 * of what is carried. carry and switchTo move it to an item frame, and drop sends it back to frame
 * 1, where the action bound by bindTo runs. The clip is looked up by name on each call, not kept
 * between calls.
 */
#include "shell/toolkit/drag_cursor.h"

#include <string>

#include "runtime/debug_log.h"

namespace shell {

bool DragCursor::bindTo(rt::Library& library, std::string_view symbol) const {
  return library.bindFrameAction(symbol, empty, [stop = stopWaterSound_](rt::Clip&) {
    if (stop) stop();
  });
}

void DragCursor::carry(int frame) const {
  const auto cursor = root_.findClip(name);
  if (!cursor) {
    rt::debugLog("[shell] carry: the root has no dragMc");
    return;
  }
  // Item frames run from 2 to totalFrames. The check comes before any change, so a refused frame
  // leaves pointer and cursor as they were.
  if (frame <= empty || frame > cursor->totalFrames()) {
    rt::debugLog("[shell] carry: dragMc has no item frame " + std::to_string(frame));
    return;
  }
  rt::Pointer& pointer = root_.runtime().pointer();
  if (frame != pointerShownCarry) pointer.setVisible(false);
  cursor->setVisible(true);
  pointer.startDrag(cursor);
  cursor->gotoAndStop(frame);
}

void DragCursor::switchTo(int frame) const {
  const auto cursor = root_.findClip(name);
  // An empty cursor is left alone: showing an item here would put it on screen with no drag
  // started and the system pointer not hidden.
  if (!cursor || cursor->currentFrame() == empty) return;
  if (frame <= empty || frame > cursor->totalFrames()) {
    rt::debugLog("[shell] switch: dragMc has no item frame " + std::to_string(frame));
    return;
  }
  cursor->gotoAndStop(frame);
}

void DragCursor::drop(const Park& park) const {
  rt::Pointer& pointer = root_.runtime().pointer();
  if (const auto cursor = root_.findClip(name)) cursor->gotoAndStop(empty);
  // The frame-1 rule may have dropped the cursor; find it again.
  const auto parked = root_.find(name);
  if (park.beforeStop && parked) parked->setX(park.x);
  pointer.stopDrag();
  if (!park.beforeStop && parked) parked->setX(park.x);
  // This runs even when no cursor was found, so a drop always gives the system pointer back.
  pointer.setVisible(true);
}

bool DragCursor::over(const rt::DisplayObject* target) const {
  const auto hit = root_.find(probe);
  return hit && target && hit->hitTestObject(*target);
}

bool DragCursor::over(std::string_view path) const {
  // The object returned by find lives until this full expression ends, so the raw pointer stays
  // valid during the test.
  return over(root_.find(path).get());
}

int DragCursor::frame() const {
  const auto cursor = root_.findClip(name);
  return cursor ? cursor->currentFrame() : empty;
}

}  // namespace shell
