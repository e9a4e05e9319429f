#pragma once

#include <cstdint>
#include <memory>

#include "runtime/application.h"
#include "runtime/clock.h"
#include "runtime/pointer.h"
#include "runtime/random.h"
#include "runtime/stage.h"
#include "runtime/transitions.h"
#include "runtime/tweener.h"

namespace rt {

struct RuntimeSettings {
  int stageWidth = 1280;
  int stageHeight = 720;
  double frameRate = 30;
  std::uint64_t seed = 0;
};

// The runtime: one stage, one clock, one pointer, the app's lifecycle, the tweens and the
// transitions, the random numbers, and the order in which time moves them. Everything runs on
// one thread, one thing at a time.
//
// Frame k is due at k ÷ frame rate seconds. Moving time on to some point runs, in time order:
//   - each timer when it is due, at its exact time, also between two frames; a timer and a
//     frame due at the same time: the timer first;
//   - each frame:
//       1. timelines: every playing clip on the stage moves one frame on and runs that frame's
//          actions, parents before their children; clips built during the frame wait for the
//          next one;
//       2. frame-tick handlers: "enterFrame" to every object on the stage that listens, the
//          stage first, then in display order;
//       3. tweens, then transitions, set to where they are at the frame's time.
// Pointer and key input is delivered as it arrives, between these; the window gathers it
// before moving time on, and draws after the frames it ran.
class Runtime {
 public:
  explicit Runtime(const RuntimeSettings& settings = {});
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  Stage& stage() { return *stage_; }
  Clock& clock() { return clock_; }
  Pointer& pointer() { return pointer_; }
  Application& app() { return app_; }
  Tweener& tweener() { return tweener_; }
  Transitions& transitions() { return transitions_; }
  Random& random() { return random_; }

  // Lets the game run for `span`: what `span` of real time would run.
  void advance(Duration span) { runUntil(clock_.now() + span); }
  // Runs everything due up to `time`, then sets the clock to it.
  void runUntil(TimePoint time);
  // Runs up to and including the next frame.
  void runNextFrame() { runUntil(frameTime(frames_ + 1)); }

  // Frames run so far.
  std::uint64_t frames() const { return frames_; }
  TimePoint frameTime(std::uint64_t frame) const;

 private:
  void runFrame();

  std::shared_ptr<Stage> stage_;
  Clock clock_;
  Pointer pointer_;
  Application app_;
  Tweener tweener_;
  Transitions transitions_;
  Random random_;
  std::uint64_t frames_ = 0;
};

}  // namespace rt
