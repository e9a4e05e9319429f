/*
 * Runs the game against real time until the window closes or the game asks to exit. An offset
 * turns real time into game time, and a stall is absorbed by lowering it. The stage is drawn when
 * the frame count changed, and once at the start.
 */
#include "runtime/window/window_loop.h"

#include <SDL.h>

#include <algorithm>

namespace rt {

namespace {

constexpr int catchUpFrames = 4;

}  // namespace

WindowLoop::WindowLoop(Window& window, Runtime& runtime, std::function<void()> draw)
    : window_(window), runtime_(runtime), input_(window, runtime), draw_(std::move(draw)) {}

void WindowLoop::run() {
  const RealTime real;
  auto& clock = runtime_.clock();
  // Game time already spent (a boot run before the window) stays behind us.
  auto offset = clock.now() - real.now();
  bool drawn = false;
  while (!input_.closed() && !runtime_.app().exitRequested()) {
    SDL_Event event;
    while (SDL_PollEvent(&event))
      input_.handle(event);
    for (const auto& poll : polls_)
      poll();

    const auto frames = runtime_.frames();
    const auto limit = runtime_.frameTime(frames + catchUpFrames);
    // With 100 frames run, the limit is the time of frame 104. If real time already stands at
    // frame 160, the offset shrinks until now is frame 104, and the other 56 are never made up.
    if (real.now() + offset > limit) offset = limit - real.now();
    runtime_.runUntil(real.now() + offset);
    if (runtime_.frames() != frames || !drawn) {
      draw_();
      drawn = true;
    }
    window_.showCursor(runtime_.pointer().cursor());

    const auto now = real.now() + offset;
    auto next = runtime_.frameTime(runtime_.frames() + 1);
    if (const auto due = clock.nextDue()) next = std::min(next, *due);
    const auto sleep = std::chrono::duration_cast<std::chrono::milliseconds>(next - now).count();
    // The null event leaves what arrived in the queue for SDL_PollEvent. The 50 ms cap keeps the
    // polls running when nothing is due sooner.
    if (sleep > 0) SDL_WaitEventTimeout(nullptr, int(std::min<long long>(sleep, 50)));
  }
}

}  // namespace rt
