#pragma once

#include <memory>

#include "runtime/clock.h"
#include "runtime/event_dispatcher.h"

namespace rt {

// A timer object that announces each tick as "timer" and its last tick as "timerComplete".
// It ticks every `delay` while running, `repeatCount` times in all (0: without end); the repeat
// count may be raised while it runs, and it then runs on. The clock must outlive it.
class Timer : public EventDispatcher, public std::enable_shared_from_this<Timer> {
 public:
  static std::shared_ptr<Timer> create(Clock& clock, Duration delay, int repeatCount = 0);
  ~Timer() override;

  // Starts ticking, a full delay from now; nothing when it is running.
  void start();
  // Stops ticking and keeps the count; start() goes on from there.
  void stop();
  // Stops and sets the count back to 0.
  void reset();

  bool running() const { return handle_.pending(); }
  int currentCount() const { return count_; }
  int repeatCount() const { return repeatCount_; }
  void setRepeatCount(int count) { repeatCount_ = count; }
  Duration delay() const { return delay_; }
  // A running timer starts its wait again with the new delay.
  void setDelay(Duration delay);

 private:
  Timer(Clock& clock, Duration delay, int repeatCount)
      : clock_(clock), delay_(delay), repeatCount_(repeatCount) {}
  void tick();

  Clock& clock_;
  Duration delay_;
  int repeatCount_;
  int count_ = 0;
  TimerHandle handle_;
};

}  // namespace rt
