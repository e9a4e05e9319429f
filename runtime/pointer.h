#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "runtime/display_object.h"

namespace rt {

class Stage;

enum class Cursor { Arrow, Hand, Hidden };

// The system pointer on the stage: where it is, whether the game shows it, what it presses and
// what it drags. Input backends (the window, the driver) feed it; it turns their moves, presses
// and releases into the pointer events of the stage's display list.
//
// Each call hit-tests the stage anew (Stage::pointerTarget). When the target changes, the old
// one gets "pointerOut", each object that the pointer left gets "rollOut" (innermost first), each
// it entered gets "rollOver" (outermost first) and the new target gets "pointerOver"; the stage
// itself takes part in none of these. A press and a release on the same object add "click".
class Pointer {
 public:
  explicit Pointer(Stage& stage) : stage_(stage) {}
  Pointer(const Pointer&) = delete;
  Pointer& operator=(const Pointer&) = delete;

  Point position() const { return position_; }
  bool isDown() const { return down_; }

  // Moves the pointer: what is dragged follows first, then the target's change and "move".
  void moveTo(Point stagePoint);
  // Presses or releases where the pointer is.
  void press();
  void release();

  // The target found by the last move, press or release (the stage when nothing is under it).
  std::shared_ptr<DisplayObject> over() const { return over_.lock(); }

  // Whether the game shows the system pointer (it hides it while carrying an item).
  bool visible() const { return visible_; }
  void setVisible(bool value) { visible_ = value; }
  // What the window shows: nothing while hidden, the hand over a target in button mode or
  // inside one.
  Cursor cursor() const;

  // Keeps `object`'s origin on the pointer from now until stopDrag, in its parent's coordinates.
  void startDrag(const std::shared_ptr<DisplayObject>& object);
  void stopDrag() { dragged_.reset(); }
  std::shared_ptr<DisplayObject> dragged() const { return dragged_.lock(); }

 private:
  std::shared_ptr<DisplayObject> targetHere();
  void retarget(const std::shared_ptr<DisplayObject>& target);
  void send(DisplayObject& target, std::string_view type, bool bubbles);
  void follow();

  Stage& stage_;
  Point position_;
  bool down_ = false;
  bool visible_ = true;
  std::weak_ptr<DisplayObject> over_;
  // The objects the pointer is in: the target and its ancestors below the stage, innermost first.
  std::vector<std::weak_ptr<DisplayObject>> inside_;
  std::weak_ptr<DisplayObject> pressed_;
  std::weak_ptr<DisplayObject> dragged_;
};

}  // namespace rt
