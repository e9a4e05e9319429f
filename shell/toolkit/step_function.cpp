/*
 * Ties a piece of work to a scene label and compares that label with the root's current one at the
 * moment of running, not when the step is made.
 */
#include "shell/toolkit/step_function.h"

#include "runtime/debug_log.h"

namespace shell {

StepFunction::StepFunction(std::string name, std::string_view scene, std::weak_ptr<rt::Clip> root,
                           Work work)
    : name_(std::move(name)),
      scene_(std::string(scene)),
      root_(std::move(root)),
      work_(std::make_shared<const Work>(std::move(work))) {}

StepFunction StepFunction::unguarded(std::string name, Work work) {
  StepFunction step;
  step.name_ = std::move(name);
  step.work_ = std::make_shared<const Work>(std::move(work));
  return step;
}

bool StepFunction::wouldRun() const {
  if (!scene_) return true;
  const auto root = root_.lock();
  return root && root->currentLabel() == *scene_;
}

bool StepFunction::operator()() const {
  if (!wouldRun()) return false;
  // A default step has no work_ and a given function may be empty; both are skipped, yet the call
  // still returns true.
  if (work_ && *work_) rt::runGuarded("step " + name_, *work_);
  return true;
}

}  // namespace shell
