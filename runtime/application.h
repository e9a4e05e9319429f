#pragma once

#include "runtime/event_dispatcher.h"

namespace rt {

// The app as the device sees it. Announces "activate" and "deactivate" (the focus comes back or
// is lost), "keyDown" and "keyUp" with a KeyEvent for the device keys, and "exiting" once
// before the app ends.
class Application : public EventDispatcher {
 public:
  void activate();
  void deactivate();
  bool active() const { return active_; }

  // Presses and releases a device key. The back key's default action ends the app, unless a
  // "keyDown" listener prevents it.
  void pressKey(Key key);

  // Ends the app at once: announces "exiting" the first time, and the host stops.
  void exit();
  bool exitRequested() const { return exitRequested_; }

 private:
  bool active_ = true;
  bool exitRequested_ = false;
};

}  // namespace rt
