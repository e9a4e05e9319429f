#include "shell/toolkit/step_timer.h"

#include <algorithm>

namespace shell {

void StepTimer::after(std::chrono::milliseconds delay, StepFunction step) const {
  clock_.setTimeout(std::max(delay, std::chrono::milliseconds(0)),
                    [step = std::move(step)] { step(); });
}

}  // namespace shell
