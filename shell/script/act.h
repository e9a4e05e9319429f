#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "runtime/art_expectation.h"
#include "shell/audio/sfx.h"
#include "shell/script/cue.h"

namespace shell {

// What a row needs besides its own acts: objects of the art (on the scene's frame of the root
// when their symbol is empty) and steps of its scene, so that the checks can find what lacks
// before a child would meet it.
struct Needs {
  std::vector<rt::ArtExpectation> art;
  std::vector<std::string> steps;

  void add(const Needs& more);
};

// What an act does, as far as a player who reads the scene rather than its steps can know it:
// what a press that runs it carries, where it leads, the steps it runs at once, the clicks it
// sets up. Custom acts tell nothing unless they say so.
struct Gist {
  // A click listener an act sets up, with what its click does.
  struct Click {
    std::string path;
    std::shared_ptr<const Gist> does;
  };

  int carries = 0;                  // the drag cursor's frame it carries (0: none)
  std::vector<std::string> leaves;  // the scenes it goes to
  std::vector<std::string> runs;    // the steps it runs now
  bool outside = false;             // it opens a screen of the world outside the game
  bool keeps = false;               // it keeps the child's dish as a picture
  std::vector<Click> clicks;

  void add(const Gist& more);
};

// One act of a row, such as "`clicksound`", "carry 91" or "hide itemMc1.topMc": what it does,
// run on the scene of the row it stands in, and what it needs. Acts are plain values: made once
// when the scene declares its rows, run each time a row runs.
class Act {
 public:
  using Run = std::function<void(const Cue&)>;

  // Plays the effect: rows name sounds bare, as in "{clicksound, carry(91)}".
  Act(Sfx sound);  // NOLINT(google-explicit-constructor)
  Act(Run run, Needs needs = {}, Gist gist = {});

  void operator()(const Cue& cue) const;
  const Needs& needs() const { return needs_; }
  const Gist& gist() const { return gist_; }

 private:
  Run run_;
  Needs needs_;
  Gist gist_;
};

// A row's acts, in order.
using Acts = std::vector<Act>;

// The needs of all of `acts`.
Needs needsOf(const Acts& acts);
// The gist of all of `acts`.
Gist gistOf(const Acts& acts);
// Runs `acts` in order on `cue`.
void run(const Acts& acts, const Cue& cue);

// A condition of a rule, read when the rule is tried; the empty condition always holds.
class When {
 public:
  using Test = std::function<bool(const Cue&)>;

  When() = default;
  When(Test test, Needs needs = {});

  bool operator()(const Cue& cue) const { return !test_ || test_(cue); }
  const Needs& needs() const { return needs_; }

  // Both hold.
  friend When operator&&(const When& a, const When& b);

 private:
  Test test_;
  Needs needs_;
};

}  // namespace shell
