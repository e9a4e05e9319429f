/*
 * Sends the app's focus, key and exit events, setting each flag before its event, so listeners see
 * the new state and a nested exit() returns at once.
 */
#include "runtime/application.h"

namespace rt {

void Application::activate() {
  active_ = true;
  Event event(events::activate);
  dispatchEvent(event);
}

void Application::deactivate() {
  active_ = false;
  Event event(events::deactivate);
  dispatchEvent(event);
}

void Application::pressKey(Key key) {
  KeyEvent down(events::keyDown, key);
  const bool proceed = dispatchEvent(down);
  KeyEvent up(events::keyUp, key);
  dispatchEvent(up);
  // Only the "keyDown" result counts, and "keyUp" goes out before the app ends.
  if (key == Key::Back && proceed) exit();
}

void Application::exit() {
  if (exitRequested_) return;
  exitRequested_ = true;
  Event event(events::exiting);
  dispatchEvent(event);
}

}  // namespace rt
