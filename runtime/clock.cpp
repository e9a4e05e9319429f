/*
 * Keeps timers in a heap with the earliest due at the front, and fires them one at a time as the
 * caller asks through fireNext. Cancelling just marks the shared job, and dropCancelled discards
 * marked jobs once they reach the front. Time moves forward through fireNext and moveTo, and
 * neither lets it go back.
 */
#include "runtime/clock.h"

#include <algorithm>

#include "runtime/debug_log.h"

namespace rt {

struct TimerJob {
  TimePoint due;
  std::uint64_t sequence;
  Duration period;  // zero: once
  std::function<void()> work;
  bool cancelled = false;
};

namespace {

// Orders the heap so that the earliest due, then the earliest scheduled, is at the front.
bool later(const std::shared_ptr<TimerJob>& a, const std::shared_ptr<TimerJob>& b) {
  return a->due != b->due ? a->due > b->due : a->sequence > b->sequence;
}

}  // namespace

void TimerHandle::cancel() {
  if (const auto job = job_.lock()) job->cancelled = true;
}

bool TimerHandle::pending() const {
  const auto job = job_.lock();
  return job && !job->cancelled;
}

TimerHandle Clock::setTimeout(Duration delay, std::function<void()> job) {
  // A delay of zero or less becomes one tick, so a job that sets a new timeout is not due again at
  // the same moment.
  return schedule(std::max(delay, Duration(1)), Duration(0), std::move(job));
}

TimerHandle Clock::setInterval(Duration period, std::function<void()> job) {
  // The lower bound also keeps the period above zero, which would mean a job that runs once.
  const Duration atLeast = std::max<Duration>(period, std::chrono::milliseconds(1));
  return schedule(atLeast, atLeast, std::move(job));
}

TimerHandle Clock::schedule(Duration delay, Duration period, std::function<void()> work) {
  auto job =
      std::make_shared<TimerJob>(TimerJob{now_ + delay, sequence_++, period, std::move(work)});
  queue_.push_back(job);
  std::push_heap(queue_.begin(), queue_.end(), later);
  return TimerHandle(job);
}

void Clock::dropCancelled() const {
  while (!queue_.empty() && queue_.front()->cancelled) {
    std::pop_heap(queue_.begin(), queue_.end(), later);
    queue_.pop_back();
  }
}

std::optional<TimePoint> Clock::nextDue() const {
  dropCancelled();
  if (queue_.empty()) return std::nullopt;
  return queue_.front()->due;
}

size_t Clock::waiting() const {
  // Cancelled jobs may still lie deeper in the heap, so the size of the queue would count too
  // many.
  return static_cast<size_t>(
      std::count_if(queue_.begin(), queue_.end(), [](const auto& job) { return !job->cancelled; }));
}

bool Clock::fireNext(TimePoint limit) {
  dropCancelled();
  if (queue_.empty() || queue_.front()->due > limit) return false;
  std::pop_heap(queue_.begin(), queue_.end(), later);
  const std::shared_ptr<TimerJob> job = std::move(queue_.back());
  queue_.pop_back();
  now_ = std::max(now_, job->due);
  if (job->period.count() > 0) {
    // Counts from the due time, not from now_: a 10 ms interval due at 10 but fired at 37 is next
    // due at 20, so missed turns are made up. It is queued again before the work runs, so the work
    // can cancel its own timer.
    job->due += job->period;
    // A fresh number places it behind jobs already scheduled for the same time.
    job->sequence = sequence_++;
    queue_.push_back(job);
    std::push_heap(queue_.begin(), queue_.end(), later);
  } else {
    job->cancelled = true;  // over: its handle is no longer pending
  }
  runGuarded("timer", job->work);
  return true;
}

void Clock::moveTo(TimePoint time) {
  now_ = std::max(now_, time);
}

}  // namespace rt
