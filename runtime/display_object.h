#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "runtime/event_dispatcher.h"
#include "runtime/geometry.h"
#include "runtime/placement.h"

namespace rt {

class Clip;
class Container;
class Stage;

// The properties a timeline drives. Once code has set one of them on an object, the timeline's
// keyframes leave that property of that object alone.
enum class Property : std::uint8_t {
  X = 1 << 0,
  Y = 1 << 1,
  ScaleX = 1 << 2,
  ScaleY = 1 << 3,
  Rotation = 1 << 4,
  Alpha = 1 << 5,
  Visible = 1 << 6,
};

// Something on the display list. Its container owns it through a shared pointer; everything
// else that refers to it (timers, tweens, handlers) keeps a weak pointer and lets it go.
class DisplayObject : public EventDispatcher, public std::enable_shared_from_this<DisplayObject> {
 public:
  DisplayObject() = default;
  ~DisplayObject() override = default;

  // The instance name by which scenes find it (empty: none).
  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }

  // Placement in the parent's coordinates; rotation in degrees, clockwise.
  double x() const { return x_; }
  double y() const { return y_; }
  double scaleX() const { return scaleX_; }
  double scaleY() const { return scaleY_; }
  double rotation() const { return rotation_; }
  // 0 (transparent, still takes the pointer) to 1 (default).
  double alpha() const { return alpha_; }
  // An invisible object is not drawn and takes no pointer, nor does anything inside it.
  bool visible() const { return visible_; }
  void setX(double value);
  void setY(double value);
  void setScaleX(double value);
  void setScaleY(double value);
  void setRotation(double value);
  void setAlpha(double value);
  void setVisible(bool value);

  // Added to both scales when drawn, measured and hit-tested, apart from the scales that code,
  // timelines and transitions set: a passing enlargement (a hovered button) that leaves the
  // object's own scale as it is, whatever happens to it meanwhile. 0 by default.
  double enlargement() const { return enlargement_; }
  void setEnlargement(double value) { enlargement_ = value; }
  // The scales it is drawn at: its own plus the enlargement.
  double drawnScaleX() const { return scaleX_ + enlargement_; }
  double drawnScaleY() const { return scaleY_ + enlargement_; }

  // Added to the colour when drawn: 0 (default) leaves it as it is, 1 is white (the photo
  // transition's overexposure), -1 black.
  double brightness() const { return brightness_; }
  void setBrightness(double value) { brightness_ = value; }
  // Whether it can be the target of pointer events (default true).
  bool mouseEnabled() const { return mouseEnabled_; }
  void setMouseEnabled(bool value) { mouseEnabled_ = value; }
  // The hand cursor over it (default off). A button counts as live while it is on.
  bool buttonMode() const { return buttonMode_; }
  void setButtonMode(bool value) { buttonMode_ = value; }

  // The rectangle, in the parent's coordinates, outside which it and everything inside it are
  // neither drawn nor hit; none (default) for no limit. It stays put when the object moves, so a
  // strip sliding through a menu shows only in the menu's window. A timeline child takes it from
  // its art when built; code may change it.
  const std::optional<Rect>& window() const { return window_; }
  void setWindow(std::optional<Rect> value) { window_ = value; }

  Container* parent() const { return parent_; }
  // The stage it is shown on, or null while it is not on the stage's display list.
  Stage* stage() const;
  bool onStage() const { return stage() != nullptr; }

  // From its own coordinates to its parent's.
  Matrix localMatrix() const {
    return Matrix::fromPlacement(x_, y_, drawnScaleX(), drawnScaleY(), rotation_);
  }
  // From its own coordinates to the stage's: every transform above it, concatenated (up to its
  // topmost ancestor while it is off the stage).
  Matrix transformToStage() const;
  Point localToGlobal(Point local) const { return transformToStage().apply(local); }
  // Not finite when some scale above it is 0.
  Point globalToLocal(Point stagePoint) const;

  // The box around everything it draws, descendants included and visibility ignored, in the
  // coordinates of `space` (null: the stage). None when there is nothing to draw. Windows do not
  // cut it: it measures the content, also where a window hides it.
  std::optional<Rect> bounds(const DisplayObject* space = nullptr) const;
  // Whether the stage boxes of the two overlap.
  bool hitTestObject(const DisplayObject& other) const;

  // What a leaf draws, in its own coordinates; none for containers.
  virtual std::optional<Rect> localBox() const { return std::nullopt; }
  // Whether the leaf's own geometry covers `local`; by default its box does.
  virtual bool containsLocalPoint(Point local) const;
  virtual Container* asContainer() { return nullptr; }
  virtual const Container* asContainer() const { return nullptr; }
  virtual Clip* asClip() { return nullptr; }

  bool setByCode(Property property) const {
    return (setByCode_ & static_cast<std::uint8_t>(property)) != 0;
  }
  // Places it as its timeline says, leaving alone what code has set.
  void applyPlacement(const Placement& placement);

 protected:
  void collectAncestors(std::vector<std::shared_ptr<EventDispatcher>>& out) const override;
  std::shared_ptr<EventDispatcher> keepAlive() override;
  // Adds its box, transformed by `toSpace`, to `box`.
  virtual void addBounds(const Matrix& toSpace, std::optional<Rect>& box) const;

 private:
  friend class Container;
  void markSetByCode(Property property) { setByCode_ |= static_cast<std::uint8_t>(property); }

  std::string name_;
  double x_ = 0;
  double y_ = 0;
  double scaleX_ = 1;
  double scaleY_ = 1;
  double rotation_ = 0;
  double alpha_ = 1;
  bool visible_ = true;
  double enlargement_ = 0;
  double brightness_ = 0;
  bool mouseEnabled_ = true;
  bool buttonMode_ = false;
  std::optional<Rect> window_;
  std::uint8_t setByCode_ = 0;
  Container* parent_ = nullptr;  // the parent owns this object, so a plain pointer is safe
};

}  // namespace rt
