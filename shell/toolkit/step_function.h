#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/clip.h"

namespace shell {

// A named step of a scene script. Its first act is the scene guard: while the root is not on
// the step's scene, running it does nothing at all, so a late timer or a clip of a scene that
// was left is harmless. A step without a scene (the few that stand across scenes) always runs.
// Copies share the same work; the root is held weakly.
class StepFunction {
 public:
  using Work = std::function<void()>;

  // A step that does nothing (empty name, no scene).
  StepFunction() = default;
  // A guarded step of `scene`.
  StepFunction(std::string name, std::string_view scene, std::weak_ptr<rt::Clip> root, Work work);
  // A step without a guard.
  static StepFunction unguarded(std::string name, Work work);

  const std::string& name() const { return name_; }
  // The scene it belongs to; none for an unguarded step.
  const std::optional<std::string>& scene() const { return scene_; }

  // Whether running it now would act: no guard, or the root is on its scene.
  bool wouldRun() const;
  // Runs it when the guard lets it; a failure of its work is logged with its name and goes no
  // further. True when it ran.
  bool operator()() const;

 private:
  std::string name_;
  std::optional<std::string> scene_;
  std::weak_ptr<rt::Clip> root_;
  std::shared_ptr<const Work> work_;
};

}  // namespace shell
