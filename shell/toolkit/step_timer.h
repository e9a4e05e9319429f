#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <string_view>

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

  // Whether a step that would run in `scene` still waits: the scene is about to go on by
  // itself. Steps without a scene count everywhere.
  bool waitingIn(std::string_view scene) const;

 private:
  rt::Clock& clock_;
  // The steps whose delay has not passed, by a number of their own.
  std::shared_ptr<std::map<std::uint64_t, StepFunction>> waiting_ =
      std::make_shared<std::map<std::uint64_t, StepFunction>>();
  std::shared_ptr<std::uint64_t> numbered_ = std::make_shared<std::uint64_t>(0);
};

}  // namespace shell
