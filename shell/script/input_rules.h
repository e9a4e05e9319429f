#pragma once

#include <optional>
#include <string>
#include <vector>

#include "shell/script/act.h"

namespace shell {

// A press rule: a press on the object `object` names (its instance name, and its parents' as far
// as the path goes: "drmMc1.nextBtnMc"), while that object is live (its hand cursor on) and
// `when` holds.
struct PressRule {
  std::string object;
  When when;
  Acts acts;

  PressRule(std::string object, Acts acts);
  PressRule(std::string object, When when, Acts acts);
};

// What a drop rule does with a release off its target.
struct Otherwise {
  bool putsBack = false;
  Acts restore;   // what a put back gives back to the source
  int offer = 0;  // the guide frame that offers the item again (0: none)
};

// Put back: the release, then `restore`, then the guide offers the item again from frame
// `offer`, so that the child can pick it up anew.
Otherwise putBack(Acts restore);
Otherwise putBack(int offer, Acts restore);
// Stays carried: nothing happens; the next release is tried the same way.
inline const Otherwise staysCarried{};

// A drop rule: a release while the drag cursor shows frame `carried`. Over `onto` (the probe
// overlaps it) and with `when` holding, `accept` runs; over it but refused by `when`, `refused`
// runs (none: as off target); off target, `otherwise`.
struct DropRule {
  int carried;
  std::string onto;
  Acts accept;
  Otherwise otherwise;
  When when = {};
  std::optional<Acts> refused = {};
};

// A move rule: a pointer move while the drag cursor shows frame `carried`, `when` holds and the
// probe overlaps `over`.
struct MoveRule {
  int carried;
  std::string over;
  When when;
  Acts acts;
};

// A scene's input rules, and the one dispatcher that applies them:
// - a press runs the first press rule that matches, and no other, so a press can only meet
//   conditions that were true when it arrived;
// - a release tries only the drop rule of the frame carried when the release began: a rule
//   that changes the carried frame does not also drop by the next frame's rule;
// - a move runs the first move rule of the carried frame that holds.
// A press that matches nothing, a release with nothing carried or with a frame that has no
// rule, and such a move do nothing.
class InputRules {
 public:
  void add(PressRule rule) { presses_.push_back(std::move(rule)); }
  // One rule a frame: a second rule for the same frame is refused with a log line.
  void add(DropRule rule);
  void add(MoveRule rule) { moves_.push_back(std::move(rule)); }

  // What a press on `pressed` does; whether a rule took it.
  bool press(SceneScript& scene, rt::DisplayObject* pressed) const;
  // What a release does; whether a rule was tried.
  bool release(SceneScript& scene) const;
  // What a move does; whether a rule took it.
  bool move(SceneScript& scene) const;

  // What the rules need.
  Needs needs() const;

  // The rules as declared, for those who read what a scene offers.
  const std::vector<PressRule>& pressRules() const { return presses_; }
  // The drop rule of frame `carried`, or null.
  const DropRule* dropRuleFor(int carried) const;
  // The move rules of frame `carried`, in order.
  std::vector<const MoveRule*> moveRulesFor(int carried) const;

 private:
  std::vector<PressRule> presses_;
  std::vector<DropRule> drops_;
  std::vector<MoveRule> moves_;
};

// Whether `object` is the one `path` names: its name is the path's last, its parents' the ones
// before it, as far as the path goes.
bool isNamed(const rt::DisplayObject& object, std::string_view path);

}  // namespace shell
