#pragma once

#include <string>
#include <string_view>

#include "runtime/geometry.h"

namespace rt {

class DisplayObject;
class EventDispatcher;

// The runtime's own event names. Components announce their own events under any other name
// ("moreAppsClicked", "SCREEN_DISMISSED", ...).
namespace events {
// Pointer, sent to the innermost mouse-enabled object under the pointer; all bubble but the
// roll events, which go to each object the pointer enters or leaves, innermost object last
// for roll-over and first for roll-out.
inline constexpr std::string_view press = "press";
inline constexpr std::string_view release = "release";
inline constexpr std::string_view move = "move";
inline constexpr std::string_view click = "click";  // press and release on the same object
inline constexpr std::string_view pointerOver = "pointerOver";
inline constexpr std::string_view pointerOut = "pointerOut";
inline constexpr std::string_view rollOver = "rollOver";
inline constexpr std::string_view rollOut = "rollOut";
// Device keys and the app's life, sent to the Application.
inline constexpr std::string_view keyDown = "keyDown";
inline constexpr std::string_view keyUp = "keyUp";
inline constexpr std::string_view activate = "activate";
inline constexpr std::string_view deactivate = "deactivate";  // the app lost the focus
inline constexpr std::string_view exiting = "exiting";
// The frame tick, sent to every object on the stage that listens, in display order.
inline constexpr std::string_view enterFrame = "enterFrame";
// Sent to each object of a subtree that joins or leaves the stage's display list.
inline constexpr std::string_view addedToStage = "addedToStage";
inline constexpr std::string_view removedFromStage = "removedFromStage";
// Timer ticks and the timer's last tick.
inline constexpr std::string_view timer = "timer";
inline constexpr std::string_view timerComplete = "timerComplete";
}  // namespace events

enum class EventPhase { None, Capturing, AtTarget, Bubbling };

// An event on its way from the top of the display path down to its target and back up.
class Event {
 public:
  explicit Event(std::string_view type, bool bubbles = false) : type_(type), bubbles_(bubbles) {}
  virtual ~Event() = default;
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  const std::string& type() const { return type_; }
  bool bubbles() const { return bubbles_; }
  EventPhase phase() const { return phase_; }
  // Where the event was sent; valid while it is dispatched.
  EventDispatcher* target() const { return target_; }
  // Whose listener runs now.
  EventDispatcher* currentTarget() const { return currentTarget_; }
  // The target as a display object, or null.
  DisplayObject* targetObject() const;

  // No object after the current one receives the event; its other listeners still run.
  void stopPropagation() { stopped_ = true; }
  // Not even the current object's remaining listeners run.
  void stopImmediatePropagation() { stopped_ = stoppedNow_ = true; }
  // Asks the sender to skip its default action (leaving the app on the back key).
  void preventDefault() { defaultPrevented_ = true; }
  bool defaultPrevented() const { return defaultPrevented_; }

 private:
  friend class EventDispatcher;
  std::string type_;
  bool bubbles_;
  EventPhase phase_ = EventPhase::None;
  EventDispatcher* target_ = nullptr;
  EventDispatcher* currentTarget_ = nullptr;
  bool stopped_ = false;
  bool stoppedNow_ = false;
  bool defaultPrevented_ = false;
};

// A pointer event, with the pointer's position on the stage.
class PointerEvent : public Event {
 public:
  PointerEvent(std::string_view type, bool bubbles, Point stagePoint)
      : Event(type, bubbles), stagePoint_(stagePoint) {}
  Point stagePoint() const { return stagePoint_; }
  // The position in the coordinates of the object whose listener runs now.
  Point localPoint() const;

 private:
  Point stagePoint_;
};

// The device's keys as the game knows them.
enum class Key { Back, Menu, Search, Other };

class KeyEvent : public Event {
 public:
  KeyEvent(std::string_view type, Key key) : Event(type), key_(key) {}
  Key key() const { return key_; }

 private:
  Key key_;
};

}  // namespace rt
