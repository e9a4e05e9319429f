#pragma once

#include <chrono>

#include "runtime/clock.h"
#include "shell/toolkit/step_function.h"

namespace shell {

// A one-shot delay after which one step runs, on the runtime's clock. Never cancelled: the
// step's scene guard makes a late expiry harmless, and a scene re-entered before it fires gets
// the step in its new visit.
class StepTimer {
 public:
  explicit StepTimer(rt::Clock& clock) : clock_(clock) {}

  // Runs `step` `delay` from now; a negative delay counts as 0.
  void after(std::chrono::milliseconds delay, StepFunction step) const;
  void after(int milliseconds, StepFunction step) const {
    after(std::chrono::milliseconds(milliseconds), std::move(step));
  }

 private:
  rt::Clock& clock_;
};

}  // namespace shell
