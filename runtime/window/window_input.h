#pragma once

#include <cstdint>
#include <optional>

#include "runtime/runtime.h"
#include "runtime/window/window.h"

union SDL_Event;

namespace rt {

// Hands the window's events to the game as a device would: mouse and the first finger as the
// pointer in stage coordinates, the device keys, focus lost and gained, closing as exiting.
// F11 is the desktop's own key: it toggles full screen and never reaches the game.
class WindowInput {
 public:
  WindowInput(Window& window, Runtime& runtime) : window_(window), runtime_(runtime) {}

  void handle(const SDL_Event& event);
  // Whether the window was closed; the game has been told it is exiting.
  bool closed() const { return closed_; }

 private:
  void pointerAt(Point stagePoint) { runtime_.pointer().moveTo(stagePoint); }
  void close();

  Window& window_;
  Runtime& runtime_;
  std::optional<std::int64_t> finger_;  // the finger that drives the pointer; others are ignored
  bool closed_ = false;
};

}  // namespace rt
