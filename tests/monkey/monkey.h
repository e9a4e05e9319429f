#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/played_game.h"

namespace rt {
class DisplayObject;
}  // namespace rt

namespace app::test {

// Something a finger can press now: an object with the hand cursor, on the stage, shown, and
// reachable by the hit testing (every container above it lets presses through).
struct LiveObject {
  std::shared_ptr<rt::DisplayObject> object;
  // Its path, or its innermost named ancestor's.
  std::string path;
  // Its bounds cut to the screen.
  Bounds bounds;
};

// Every live object on the stage now, in display order.
std::vector<LiveObject> liveObjects(PlayedGame& game);

// A child who plays at random, but as children play: taps, drags, strokes and flicks on what
// the scene offers and beside it, the device's keys, the app losing the focus, a language, the
// mute buttons, the more-games screen, the house ads. After every event it watches what no
// scene may ever do; the first thing it sees ends the run with a failure that names the seed,
// the event and the events before it, which is all it takes to play the same run again.
class Monkey {
 public:
  // Game time with nothing to press and the root standing still after which a scene is stuck.
  static constexpr double kStuckMs = 60000;
  // How many of the last events a failure shows.
  static constexpr std::size_t kEventsShown = 30;
  // Every scene of the game, where the seeds start and where the monkey goes from the map.
  static constexpr std::string_view kScenes[] = {"startpage", "menuPage", "page1",
                                                 "page11",    "page12",   "page13",
                                                 "page2",     "page3",    "finalPage"};
  // Events in one scene after which the monkey looks for the way back to the map.
  static constexpr int kVisit = 250;

  Monkey(PlayedGame& game, std::uint64_t seed);
  ~Monkey();
  Monkey(const Monkey&) = delete;
  Monkey& operator=(const Monkey&) = delete;

  // Plays `events` events; false, after a test failure, at the first fault seen.
  bool play(int events);

  // Looks, without playing, at what it watches after every event; false, after a test failure,
  // when something is wrong.
  bool check();

  // The events played so far.
  int played() const { return played_; }
  // The events played in each scene.
  const std::map<std::string, int>& playedIn() const { return playedIn_; }
  // What went wrong, empty while nothing did.
  const std::string& fault() const { return fault_; }
  // The last events, oldest first, one a line.
  std::string lastEvents() const;

 private:
  struct Loop {
    std::string asset;
    std::string scene;
  };
  struct Seen {
    std::weak_ptr<rt::DisplayObject> object;
    std::string scene;
  };

  // One event, chosen by the seed.
  void event();
  // A press, a move or a release, never inside the leave dialog's yes.
  void pressAt(Place place);
  void moveTo(Place place, int steps);
  void releaseAt(Place place);
  void release();
  void wait(double ms);
  void tapAt(Place place) {
    pressAt(place);
    wait(between(20, 150));
    releaseAt(place);
  }

  // The events themselves.
  void tapLive();
  void tapAnywhere();
  void dragLive(bool ontoLive);
  void dragAnywhere() { dragLive(false); }
  void dragOnto() { dragLive(true); }
  void stroke();
  void flick();
  void hold();
  void hover();
  // A carry that something else cuts into: a key, the focus, the more-games screen, a pause.
  void interruptedDrag();
  void pause();
  void deviceKey(std::string_view key);
  void backKey() { deviceKey("back"); }
  void menuKey() { deviceKey("menu"); }
  void loseFocus();
  void changeLanguage();
  void toggleMute();
  void moreGames();
  // The moves that a scene's own overlays ask for: the house ad's close once it is live.
  void answerOverlays();
  // With chance `p`, a tap on the object at `path` when it is live: a dialog's way back.
  void tapIfLive(std::string_view path, double p);
  // After a long visit, the way back to the map; on the map, now and then, straight into a
  // scene, so that every scene gets its share of a long run.
  bool travel();

  // What it watches after every event; false once something is wrong.
  bool watch();
  bool watchLog();
  bool watchSounds();
  bool watchCursor();
  bool watchScenes();
  bool watchHandlers();
  bool fail(std::string what);

  void note(std::string what);
  double between(double low, double high);
  int pick(int count);
  bool chance(double p);
  Place anywhere();
  Place inside(const Bounds& bounds);
  // A live object at random, or none; `named` keeps those whose path has that part.
  std::optional<LiveObject> anyLive(std::string_view named = {});
  // A named object on the screen at random, shown or not, or none.
  std::optional<LiveObject> anyShown();
  // An object that the scene's rules name, on the screen now, at random, or none.
  std::optional<LiveObject> anyNamedByScene();
  // The object at `path` when it is live.
  std::optional<LiveObject> live(std::string_view path);
  bool inYes(Place place);
  bool shownOnStage(std::string_view path);

  PlayedGame& game_;
  std::uint64_t seed_;
  std::mt19937_64 random_;
  int played_ = 0;
  std::string fault_;
  std::deque<std::string> events_;
  std::string scene_;
  // Events played in this visit of the scene, and in each scene.
  int visit_ = 0;
  std::map<std::string, int> playedIn_;
  // The paths that the rules of a scene name, for the scene last asked.
  std::pair<std::string, std::vector<std::string>> named_;
  // Since when nothing was live and the root stood still, and where it stood.
  double stillSince_ = 0;
  int stillFrame_ = 0;
  // The long sounds started, by channel, with the scene they started in.
  std::map<int, Loop> loops_;
  // The music's channels that may still sound, with their tracks.
  std::map<int, std::string> music_;
  // The live objects met, with the scene they were first live in.
  std::map<const rt::DisplayObject*, Seen> seen_;
};

}  // namespace app::test
