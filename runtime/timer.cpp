/*
 * Turns a repeating clock interval into events: the interval's callback counts a tick and
 * announces it, and the last tick also ends the interval.
 */
#include "runtime/timer.h"

namespace rt {

std::shared_ptr<Timer> Timer::create(Clock& clock, Duration delay, int repeatCount) {
  return std::shared_ptr<Timer>(new Timer(clock, delay, repeatCount));
}

Timer::~Timer() {
  handle_.cancel();
}

void Timer::start() {
  if (running()) return;
  // Held weakly, so the clock's callback does not keep the timer alive.
  const std::weak_ptr<Timer> self = weak_from_this();
  handle_ = clock_.setInterval(delay_, [self] {
    if (const auto timer = self.lock()) timer->tick();
  });
}

void Timer::stop() {
  handle_.cancel();
}

void Timer::reset() {
  stop();
  count_ = 0;
}

void Timer::setDelay(Duration delay) {
  delay_ = delay;
  if (running()) {
    stop();
    start();
  }
}

void Timer::tick() {
  ++count_;
  Event tickEvent(events::timer);
  dispatchEvent(tickEvent);
  // Checked after the tick's listeners, which may raise the repeat count or stop the timer.
  if (running() && repeatCount_ > 0 && count_ >= repeatCount_) {
    // Stopped first, because start() does nothing while the timer runs and a timerComplete
    // listener may call it.
    stop();
    Event complete(events::timerComplete);
    dispatchEvent(complete);
  }
}

}  // namespace rt
