#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace rt {

// Game time since the start, in microseconds.
using Duration = std::chrono::microseconds;
using TimePoint = std::chrono::microseconds;

struct TimerJob;

// A way to cancel a timeout or an interval; cancelling one that is over does nothing.
class TimerHandle {
 public:
  TimerHandle() = default;
  void cancel();
  // Still waiting to fire (an interval: not cancelled).
  bool pending() const;

 private:
  friend class Clock;
  explicit TimerHandle(std::weak_ptr<TimerJob> job) : job_(std::move(job)) {}
  std::weak_ptr<TimerJob> job_;
};

// The game's one clock: what time it is, and the timeouts and intervals that wait on it.
//
// Timing contract:
//  - Time moves only when the runtime moves it (Runtime::advance and Runtime::runUntil), whether
//    it follows real time (the window) or virtual time (tests and the driver).
//  - Everything due is delivered in time order, one at a time; jobs due at the same time fire in
//    the order they were scheduled. While a job runs, now() is the time it was due.
//  - A job scheduled while another runs is only queued: it never fires within the same instant,
//    even with a delay of 0 (it fires one microsecond later at the earliest).
//  - An interval fires every `period` from when it was started, without drift; a period under
//    one millisecond counts as one.
//  - A job that throws is logged and the clock goes on.
class Clock {
 public:
  Clock() = default;
  Clock(const Clock&) = delete;
  Clock& operator=(const Clock&) = delete;

  TimePoint now() const { return now_; }
  double nowMs() const { return static_cast<double>(now_.count()) / 1000; }

  // Runs `job` once, `delay` from now.
  TimerHandle setTimeout(Duration delay, std::function<void()> job);
  // Runs `job` every `period` until cancelled.
  TimerHandle setInterval(Duration period, std::function<void()> job);

  // When the next job is due; none when nothing waits.
  std::optional<TimePoint> nextDue() const;
  // Fires the earliest job if it is due at or before `limit`; false when none is.
  bool fireNext(TimePoint limit);
  // Moves the time on to `time` (never back).
  void moveTo(TimePoint time);
  // Jobs still waiting to fire.
  size_t waiting() const;

 private:
  TimerHandle schedule(Duration delay, Duration period, std::function<void()> job);
  // Cancelled jobs stay in the heap until they reach its top; this drops them there.
  void dropCancelled() const;

  TimePoint now_{0};
  std::uint64_t sequence_ = 0;
  mutable std::vector<std::shared_ptr<TimerJob>> queue_;  // a heap: earliest first
};

// Real time since it was made: what the window's loop moves the game's clock on to
// (runtime.runUntil(realTime.now())). Tests and the driver move it by hand instead.
class RealTime {
 public:
  TimePoint now() const {
    return std::chrono::duration_cast<TimePoint>(std::chrono::steady_clock::now() - start_);
  }

 private:
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

}  // namespace rt
