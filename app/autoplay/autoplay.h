#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "runtime/geometry.h"
#include "runtime/random.h"
#include "runtime/runtime.h"
#include "shell/game_shell.h"

namespace app {

// The game playing itself as a child would, from the title to the final screen and the kept
// picture: a demo to watch in the window, an end-to-end play headless. It follows no list of the
// scenes' steps: each moment it asks the scene what it offers (what may be pressed, where what
// the finger carries may go, a stroke), and picks as a child does: what the guide's arrow points
// at, a thing that is welcome where it goes, something not tried yet, a new place rather than
// one it has been to. Its finger goes through the same pointer as a real one, on the game's
// clock, so it runs at real speed in a window and in virtual time headless, and a driver's
// commands mix with it. The seed varies where it drops, what it chooses and when it pauses.
// On the final screen it keeps the picture, then stops acting.
class Autoplay {
 public:
  struct Setup {
    std::uint64_t seed = 1;
    // Whether the dish picture has been written (none: pressing the save button is enough).
    std::function<bool()> pictureKept;
    // Where the finger goes, for a window to show it (none: nothing to show).
    std::function<void(rt::Point)> pointerShown;
  };

  // What it did, for whoever watches or measures it.
  struct Figures {
    int steps = 0;  // gestures: taps, carries, drops, strokes, rubs
    int presses = 0;
    int drops = 0;
    int strokes = 0;
    int rubs = 0;
    int mistakes = 0;                  // a wrong thing dropped on purpose, as children do
    int scenes = 0;                    // scene visits
    std::optional<double> finishedMs;  // game time when the picture was kept
  };

  // `runtime` and `shell` must outlive it; it starts acting at once.
  Autoplay(rt::Runtime& runtime, const shell::GameShell& shell, Setup setup);
  ~Autoplay();
  Autoplay(const Autoplay&) = delete;
  Autoplay& operator=(const Autoplay&) = delete;

  // On the final screen with the picture kept: it acts no more.
  bool finished() const { return figures_.finishedMs.has_value(); }
  const Figures& figures() const { return figures_; }
  // The scene it is in.
  std::string scene() const;

 private:
  // One movement of the finger: after `waitMs`, it goes to `to` (if given), then presses or
  // lets go (if told).
  // Where on a thing the finger aims: the object at `path` (from the root), at that point of
  // its own, so that a thing that moved or grew meanwhile is still met.
  struct Aim {
    std::string path;
    rt::Point local;
  };
  struct Motion {
    double waitMs = 0;
    std::optional<rt::Point> to;
    enum class Finger { stays, down, up } finger = Finger::stays;
    std::optional<Aim> aim;  // `to` follows it
  };

  void later(double ms, std::function<void()> work);
  void think();
  void perform();
  // The next gesture, or a wait; false when there is nothing to do but wait.
  bool chooseWhileCarrying();
  bool chooseWhileFree();
  bool closeWhatCovers();
  void noteScene();
  // A line of the log about what it does.
  void say(const std::string& what) const;

  // Gestures, added to the queue.
  void travel(rt::Point to, double stepMs = 33);
  // The last motion aims at `path` where `at` is on it now.
  void aimAt(const std::string& path, rt::Point at);
  void tap(rt::Point at, const std::string& path = {});
  // Right before a press: the finger on the object at `path`, if it slipped off.
  void meet(const std::string& path);
  void press(rt::Point at, const std::string& path = {});
  void release(double afterMs = 0);
  void pause(double minMs, double maxMs);

  rt::Point pick(const std::vector<rt::Point>& spots);
  rt::Point inside(const rt::Rect& box, double margin);
  double uniform(double min, double max);
  bool chance(double probability);

  rt::Runtime& runtime_;
  const shell::GameShell& shell_;
  Setup setup_;
  rt::Random random_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  std::deque<Motion> motions_;
  Figures figures_;
  bool down_ = false;

  // The scene visit.
  std::string scene_;
  std::set<std::string> visited_;
  std::set<std::string> tried_;  // what was pressed in this visit
  int appetite_ = 0;             // moves it still wants to make before leaving a scene
  int mistakesHere_ = 0;
  bool meantToMiss_ = false;  // the thing on the finger is a wrong one, on purpose
  int dropTries_ = 0;         // drops of the thing on the finger that were not taken
  double heldSinceMs_ = -1;   // the finger has carried something without a place since
  double busySinceMs_ = -1;
  double idleSinceMs_ = -1;
  bool idleSaid_ = false;
  bool saved_ = false;  // it pressed what keeps the dish
};

}  // namespace app
