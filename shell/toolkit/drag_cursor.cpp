#include "shell/toolkit/drag_cursor.h"

#include <string>

#include "runtime/debug_log.h"
#include "shell/toolkit/scene_label.h"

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
  if (frame <= empty || frame > cursor->totalFrames()) {
    rt::debugLog("[shell] carry: dragMc has no item frame " + std::to_string(frame));
    return;
  }
  rt::Pointer& pointer = root_.runtime().pointer();
  if (frame != pointerShownCarry) pointer.setVisible(false);
  pointer.startDrag(cursor);
  cursor->gotoAndStop(frame);
}

void DragCursor::drop(const DropRule& rule) const {
  release(rule.parkX, true, rule.parkBeforeRelease);
}

void DragCursor::drop() const {
  const std::string scene = root_.scene();
  if (const DropRule* rule = ruleOf(scene)) return drop(*rule);
  rt::debugLog("[shell] drop: no drop rule in scene \"" + scene + "\"; the cursor stays put");
  release(0, false, false);
}

const DropRule* DragCursor::ruleOf(std::string_view scene) {
  if (scene == SceneLabel::page1) return &dropFun;
  if (scene == SceneLabel::page11 || scene == SceneLabel::page12 || scene == SceneLabel::page13) {
    return &preparationDrop;
  }
  if (scene == SceneLabel::page2) return &dropDragFun;
  if (scene == SceneLabel::page3) return &decoratingDrop;
  return nullptr;
}

void DragCursor::release(double parkX, bool park, bool parkFirst) const {
  rt::Pointer& pointer = root_.runtime().pointer();
  const auto cursor = root_.findClip(name);
  if (cursor) cursor->gotoAndStop(empty);
  // The frame-1 rule may have dropped the cursor; find it again.
  const auto parked = root_.find(name);
  if (park && parkFirst && parked) parked->setX(parkX);
  pointer.stopDrag();
  if (park && !parkFirst && parked) parked->setX(parkX);
  pointer.setVisible(true);
}

bool DragCursor::over(const rt::DisplayObject* target) const {
  const auto hit = root_.find(probe);
  return hit && target && hit->hitTestObject(*target);
}

bool DragCursor::over(std::string_view path) const {
  return over(root_.find(path).get());
}

int DragCursor::frame() const {
  const auto cursor = root_.findClip(name);
  return cursor ? cursor->currentFrame() : empty;
}

}  // namespace shell
