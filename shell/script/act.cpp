/*
 * Joins and runs the acts of a row. The same list of acts is read in two ways: run() performs it
 * in order, while needsOf() and gistOf() fold what its acts declare without running them.
 */
#include "shell/script/act.h"

#include "shell/script/scene_script.h"

namespace shell {

void Needs::add(const Needs& more) {
  art.insert(art.end(), more.art.begin(), more.art.end());
  steps.insert(steps.end(), more.steps.begin(), more.steps.end());
}

void Gist::add(const Gist& more) {
  // The last frame carried wins, and zero does not erase it: 91 then 0 stays 91, 91 then 95 gives
  // 95.
  if (more.carries) carries = more.carries;
  leaves.insert(leaves.end(), more.leaves.begin(), more.leaves.end());
  runs.insert(runs.end(), more.runs.begin(), more.runs.end());
  outside = outside || more.outside;
  keeps = keeps || more.keeps;
  clicks.insert(clicks.end(), more.clicks.begin(), more.clicks.end());
}

Act::Act(Sfx sound) : run_([sound](const Cue& cue) { cue.scene.playSound(sound); }) {}

Act::Act(Run run, Needs needs, Gist gist)
    : run_(std::move(run)), needs_(std::move(needs)), gist_(std::move(gist)) {}

void Act::operator()(const Cue& cue) const {
  // An act without work is skipped, as calling an empty std::function throws.
  if (run_) run_(cue);
}

Needs needsOf(const Acts& acts) {
  Needs needs;
  for (const Act& act : acts)
    needs.add(act.needs());
  return needs;
}

Gist gistOf(const Acts& acts) {
  Gist gist;
  for (const Act& act : acts)
    gist.add(act.gist());
  return gist;
}

void run(const Acts& acts, const Cue& cue) {
  for (const Act& act : acts)
    act(cue);
}

When::When(Test test, Needs needs) : test_(std::move(test)), needs_(std::move(needs)) {}

When operator&&(const When& a, const When& b) {
  Needs needs = a.needs_;
  needs.add(b.needs_);
  // Captures copies, so the joined condition outlives both operands; b is not asked when a fails.
  return When([a, b](const Cue& cue) { return a(cue) && b(cue); }, std::move(needs));
}

}  // namespace shell
