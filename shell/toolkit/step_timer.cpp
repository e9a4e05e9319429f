/*
 * Hands each step to the clock and keeps a copy in a numbered map until it fires, which is what
 * waitingIn searches.
 */
#include "shell/toolkit/step_timer.h"

#include <algorithm>

namespace shell {

void StepTimer::after(std::chrono::milliseconds delay, StepFunction step) const {
  const std::uint64_t number = ++*numbered_;
  waiting_->emplace(number, step);
  // The callback shares the map instead of holding the timer, so it does not need the timer to
  // live on.
  clock_.setTimeout(std::max(delay, std::chrono::milliseconds(0)),
                    [step = std::move(step), waiting = waiting_, number] {
                      // Erased before it runs, so a step asking waitingIn does not find itself.
                      waiting->erase(number);
                      step();
                    });
}

bool StepTimer::waitingIn(std::string_view scene) const {
  return std::any_of(waiting_->begin(), waiting_->end(), [scene](const auto& entry) {
    const auto& of = entry.second.scene();
    return !of || *of == scene;
  });
}

}  // namespace shell
