#pragma once

#include <functional>
#include <vector>

#include "runtime/runtime.h"
#include "runtime/window/window.h"
#include "runtime/window/window_input.h"

namespace rt {

// The game's loop in a window, on real time. Each turn:
//   1. the window's events go to the game (pointer, keys, focus, closing);
//   2. the polls run (web answers, network changes), on this thread;
//   3. the runtime runs everything due up to now: timers, then frames at the stage frame rate;
//   4. if a frame ran, the stage is drawn and shown, and the cursor follows the pointer;
//   5. it sleeps until the next frame or timer is due, or an event arrives.
// After a stall (a dragged window, a debugger) it runs at most a few frames to catch up and
// lets the rest of the lost time go, so the game slows down instead of racing.
class WindowLoop {
 public:
  // `draw` renders the stage and shows it in the window.
  WindowLoop(Window& window, Runtime& runtime, std::function<void()> draw);

  // Runs `poll` once each turn, after the window's events.
  void addPoll(std::function<void()> poll) { polls_.push_back(std::move(poll)); }
  // Runs until the window closes or the game asks to exit.
  void run();

 private:
  Window& window_;
  Runtime& runtime_;
  WindowInput input_;
  std::function<void()> draw_;
  std::vector<std::function<void()>> polls_;
};

}  // namespace rt
