/*
 * Matches presses, releases and moves to a scene's declared rules and runs the acts of the rule
 * that applies. The dispatcher keeps no state of its own between events: what is carried and what
 * the probe overlaps are asked of the scene anew. The lookups by carried frame and needs() read
 * the same tables without running anything.
 */
#include "shell/script/input_rules.h"

#include <algorithm>

#include "runtime/container.h"
#include "runtime/debug_log.h"
#include "shell/script/scene_script.h"

namespace shell {

PressRule::PressRule(std::string object, Acts acts)
    : object(std::move(object)), acts(std::move(acts)) {}

PressRule::PressRule(std::string object, When when, Acts acts)
    : object(std::move(object)), when(std::move(when)), acts(std::move(acts)) {}

Otherwise putBack(Acts restore) {
  return {.putsBack = true, .restore = std::move(restore)};
}

Otherwise putBack(int offer, Acts restore) {
  return {.putsBack = true, .restore = std::move(restore), .offer = offer};
}

void InputRules::add(DropRule rule) {
  const auto same = [&](const DropRule& r) { return r.carried == rule.carried; };
  // The rule declared first stays, so the order of declaration decides which of two is kept.
  if (std::any_of(drops_.begin(), drops_.end(), same)) {
    rt::debugLog("[shell] a second drop rule for frame " + std::to_string(rule.carried) +
                 " is left out: a release tries one rule");
    return;
  }
  drops_.push_back(std::move(rule));
}

bool isNamed(const rt::DisplayObject& object, std::string_view path) {
  const rt::DisplayObject* at = &object;
  // Walks the path from its end and the objects upwards. For "drmMc1.nextBtnMc" the first round
  // compares nextBtnMc with the object and the second drmMc1 with its parent; then no dot is left
  // and the match stands. Parents above that are not looked at.
  while (true) {
    const std::size_t dot = path.rfind('.');
    const std::string_view name = dot == std::string_view::npos ? path : path.substr(dot + 1);
    if (!at || at->name() != name) return false;
    if (dot == std::string_view::npos) return true;
    path = path.substr(0, dot);
    at = at->parent();
  }
}

bool InputRules::press(SceneScript& scene, rt::DisplayObject* pressed) const {
  if (!pressed || !pressed->buttonMode()) return false;
  const Cue cue{scene, pressed};
  for (const PressRule& rule : presses_) {
    if (!isNamed(*pressed, rule.object) || !rule.when(cue)) continue;
    run(rule.acts, cue);
    return true;
  }
  return false;
}

bool InputRules::release(SceneScript& scene) const {
  const int carried = scene.carriedFrame();
  const auto rule = std::find_if(drops_.begin(), drops_.end(),
                                 [carried](const DropRule& r) { return r.carried == carried; });
  if (rule == drops_.end()) return false;
  const Cue cue{scene};
  // Asked once, before any acts run, so the branches below judge the same position.
  const bool over = scene.probeOver(rule->onto);
  if (over && rule->when(cue)) {
    run(rule->accept, cue);
  } else if (over && rule->refused) {
    run(*rule->refused, cue);
  } else if (rule->otherwise.putsBack) {
    // The cursor is emptied before the source gets its item back, so the restoring acts already
    // find nothing carried.
    scene.drop();
    run(rule->otherwise.restore, cue);
    // Zero must not get through: offerAgain(0) would send the guide to frame 0 and look for zone
    // -1.
    if (rule->otherwise.offer) scene.offerAgain(rule->otherwise.offer);
  }
  return true;
}

bool InputRules::move(SceneScript& scene) const {
  const int carried = scene.carriedFrame();
  const Cue cue{scene};
  for (const MoveRule& rule : moves_) {
    // The probe comes last, so the overlap is asked only for a rule that otherwise holds.
    if (rule.carried != carried || !rule.when(cue) || !scene.probeOver(rule.over)) continue;
    run(rule.acts, cue);
    return true;
  }
  return false;
}

// The pointer leads into the table, so adding another drop rule may leave it dangling.
const DropRule* InputRules::dropRuleFor(int carried) const {
  const auto rule = std::find_if(drops_.begin(), drops_.end(),
                                 [carried](const DropRule& r) { return r.carried == carried; });
  return rule == drops_.end() ? nullptr : &*rule;
}

std::vector<const MoveRule*> InputRules::moveRulesFor(int carried) const {
  std::vector<const MoveRule*> rules;
  for (const MoveRule& rule : moves_)
    if (rule.carried == carried) rules.push_back(&rule);
  return rules;
}

Needs InputRules::needs() const {
  Needs needs;
  for (const PressRule& rule : presses_) {
    // The symbol stays empty here; artExpectations() later fills in the scene's frame of the root.
    needs.art.push_back({.path = rule.object});
    needs.add(rule.when.needs());
    needs.add(needsOf(rule.acts));
  }
  for (const DropRule& rule : drops_) {
    needs.art.push_back({.path = rule.onto});
    needs.add(rule.when.needs());
    needs.add(needsOf(rule.accept));
    needs.add(needsOf(rule.otherwise.restore));
    if (rule.refused) needs.add(needsOf(*rule.refused));
  }
  for (const MoveRule& rule : moves_) {
    needs.art.push_back({.path = rule.over});
    needs.add(rule.when.needs());
    needs.add(needsOf(rule.acts));
  }
  return needs;
}

}  // namespace shell
