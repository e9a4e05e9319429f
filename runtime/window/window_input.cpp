/*
 * Turns SDL events into calls on the runtime's pointer and app. Mouse and touch both end in
 * pointerAt, after the window's view has turned window pixels or touch fractions into stage
 * coordinates. Two members carry state between events: finger_ holds the one finger that drives
 * the pointer, and closed_ ends the window loop, which passes each polled event to handle.
 */
#include "runtime/window/window_input.h"

#include <SDL.h>

#include "runtime/window/device_keys.h"

namespace rt {

void WindowInput::handle(const SDL_Event& event) {
  auto& pointer = runtime_.pointer();
  switch (event.type) {
    case SDL_MOUSEMOTION:
      // SDL also turns touches into mouse events; the finger events below carry them.
      if (event.motion.which != SDL_TOUCH_MOUSEID)
        pointerAt(window_.view().toStage({double(event.motion.x), double(event.motion.y)}));
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
      // The pointer moves first, so the press or release lands at the event's own place and not at
      // that of the last motion.
      pointerAt(window_.view().toStage({double(event.button.x), double(event.button.y)}));
      event.type == SDL_MOUSEBUTTONDOWN ? pointer.press() : pointer.release();
      break;
    case SDL_FINGERDOWN:
      // A second finger is dropped while one is held; it could otherwise pull the pointer away or
      // release it.
      if (finger_) break;
      finger_ = event.tfinger.fingerId;
      pointerAt(window_.view().fractionToStage(event.tfinger.x, event.tfinger.y));
      pointer.press();
      break;
    case SDL_FINGERMOTION:
      if (finger_ == event.tfinger.fingerId)
        pointerAt(window_.view().fractionToStage(event.tfinger.x, event.tfinger.y));
      break;
    case SDL_FINGERUP:
      if (finger_ != event.tfinger.fingerId) break;
      finger_.reset();
      pointerAt(window_.view().fractionToStage(event.tfinger.x, event.tfinger.y));
      pointer.release();
      break;
    case SDL_KEYDOWN:
      // A held key sends its down event again and again; F11 would keep flipping full screen.
      if (event.key.repeat) break;
      if (event.key.keysym.sym == SDLK_F11)
        window_.toggleFullScreen();
      else if (const auto key = deviceKey(event.key.keysym.sym))
        runtime_.app().pressKey(*key);
      break;
    case SDL_WINDOWEVENT:
      if (event.window.windowID != window_.id()) break;
      // The desktop repeats focus events (a new window, a window manager); the game hears changes.
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED && !runtime_.app().active())
        runtime_.app().activate();
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST && runtime_.app().active())
        runtime_.app().deactivate();
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) close();
      break;
    case SDL_QUIT:
      close();
      break;
    default:
      break;
  }
}

void WindowInput::close() {
  // Closing the last window brings both a close event and SDL_QUIT; the game hears one exit.
  if (closed_) return;
  closed_ = true;
  runtime_.app().exit();
}

}  // namespace rt
