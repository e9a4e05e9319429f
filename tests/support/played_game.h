#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <source_location>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace app {
class HeadlessGame;
}  // namespace app

namespace app::test {

// A value the game holds or shows: a flag of the root, or what a wait waits for. Numbers come
// through the driver as doubles, whether the game keeps them whole or not.
using Value = std::variant<bool, double, std::string>;

// A point in stage coordinates.
struct Place {
  double x = 0;
  double y = 0;
};

// Where an object lies on the stage.
struct Bounds {
  double left = 0;
  double top = 0;
  double right = 0;
  double bottom = 0;

  // The point a press on the object aims at.
  Place middle() const { return {(left + right) / 2, (top + bottom) / 2}; }
};

// One object as the driver tells it at one moment; a copy, it does not follow the game.
struct ObjectView {
  // False when the path names nothing: then every other field keeps its default.
  bool exists = false;
  std::string name;
  // Placement in the parent's coordinates.
  double x = 0;
  double y = 0;
  double scaleX = 1;
  double scaleY = 1;
  double rotation = 0;
  double alpha = 1;
  bool visible = false;
  // On the display list under the stage.
  bool onStage = false;
  // None when it draws nothing.
  std::optional<Bounds> bounds;
  // The hand cursor: the scenes take presses only on objects that have it.
  bool buttonMode = false;
  bool mouseEnabled = false;
  bool mouseChildren = false;
  // The names of the direct children, unnamed ones as "".
  std::vector<std::string> children;
  // Clips only (1-based), none on other objects.
  std::optional<int> frame;
  // The label of the clip's frame or the last one before it; none where there is none.
  std::optional<std::string> label;
  std::optional<int> totalFrames;
  std::optional<bool> playing;
  // Text fields only.
  std::optional<std::string> text;
  std::optional<double> fontSize;
  std::optional<bool> bold;
};

// One call the game made on its sound.
struct SoundEvent {
  // Virtual ms since the start.
  double t = 0;
  // "play", "stop", "stopAll", "volume" or "mixer".
  std::string op;
  // What was played (play only).
  std::string asset;
  // The slot the game named for the channel; empty where it names none.
  std::string slot;
  // How many times a play repeats (play only).
  int repeat = 0;
  // The volume set (volume and mixer only).
  double volume = 0;
};

// What the sound did since it was last asked.
struct SoundReport {
  std::vector<SoundEvent> events;
  // The slots whose most recent sound still sounds.
  std::vector<std::string> playing;
  // The global volume now; none without a sound output.
  std::optional<double> mixer;
};

// The system pointer.
struct PointerView {
  double x = 0;
  double y = 0;
  bool visible = true;
};

// The game as a whole at one moment.
struct GameState {
  // Virtual ms since the start.
  double time = 0;
  // The root timeline's frame, and its scene label (empty on the boot's frame).
  int frame = 0;
  std::string label;
  // Every root flag and scene variable that exists now.
  std::map<std::string, Value, std::less<>> flags;
  PointerView pointer;
};

// How a played game is set up.
struct PlaySetup {
  // The random numbers' seed: the same seed plays the same game.
  std::uint64_t seed = 1;
  // The screen's size in pixels (--stage WxH); stage coordinates stay the game's own.
  int screenWidth = 1280;
  int screenHeight = 720;
  // The device's language setting (--lang).
  std::string language = "en-US";
  // Where the game keeps its data (--data-dir), to start it again on the same device; empty: a
  // folder of its own, gone with it.
  std::string dataDir;
  // The cross-promotion server (--crosspromo-server); empty: the build's, which is no one.
  std::string crosspromoServer;
  // The ad network and the second one (--ads, --second-network); empty: the build's.
  std::string ads;
  std::string secondNetwork;
  // The game plays itself (--autoplay) while the test lets time run.
  bool autoplay = false;
};

// The whole game, headless in virtual time, played through its driver as a child plays it:
// taps and drags land at the objects' places on the screen and go through the real hit
// testing. Every command that the driver refuses fails the test with the command and the
// answer. The driver's JSON stays inside this fixture's own translation unit.
class PlayedGame {
 public:
  // How long a wait waits when not told: longer than any opening or animation of the game.
  static constexpr double kWaitMs = 10000;
  // Where a wait was called from, for its failure to point at.
  using Caller = std::source_location;

  // A fresh game at its first frame, its data in a folder of its own; throws when it cannot
  // start (its art is broken), which fails the test there.
  explicit PlayedGame(PlaySetup setup = {});
  ~PlayedGame();
  PlayedGame(const PlayedGame&) = delete;
  PlayedGame& operator=(const PlayedGame&) = delete;

  // The escape hatch: `line` as it is to the driver, its answer as it is, nothing checked.
  std::string raw(std::string_view line);

  // The game as a whole now.
  GameState state();
  // The root's scene label; empty on the boot's frame.
  std::string scene();
  // A root flag or scene variable; none while it does not exist.
  std::optional<Value> flag(std::string_view name);
  // Whether the system pointer shows (a carried thing hides it).
  bool pointerVisible();
  // Lets the game run for `ms` of virtual time.
  void advance(double ms);

  // The object at `path` now; a path that names nothing answers `exists` false.
  ObjectView object(std::string_view path);
  bool exists(std::string_view path);
  // Shortcuts of object(): a test failure when nothing is at `path`.
  bool visible(std::string_view path);
  double x(std::string_view path);
  bool buttonMode(std::string_view path);
  // The frame of the clip at `path`; a test failure and 0 when it is no clip.
  int frame(std::string_view path);
  // The label of the clip at `path`; a test failure when it is no clip, "" where it has none.
  std::string label(std::string_view path);
  // Whether the clip at `path` plays; a test failure when it is no clip.
  bool playing(std::string_view path);
  // The middle of the object's bounds now, to come back to after it has gone or changed.
  Place middle(std::string_view path);

  // Presses on the object's middle; answers the path of what was pressed ("" for nothing).
  std::string press(std::string_view path);
  // Moves the finger to the object's middle in a few steps, as a finger slides.
  std::string move(std::string_view path);
  // The same to a place on the screen.
  std::string moveTo(Place place);
  // Lifts the finger where it is.
  void release();
  // A press and a release on the object's middle.
  void tap(std::string_view path);
  // A tap at a place on the screen.
  void tapAt(Place place);
  // Takes what is at `from` and lets it go over `to`.
  void drag(std::string_view from, std::string_view to);
  // A device key pressed and let go: "back", "menu", "search" or "other".
  void key(std::string_view name);
  // The app loses the focus (false), as when the player switches away, or gets it back (true).
  void focus(bool active);

  // The sound events since the last call, with what sounds now.
  SoundReport sounds();
  // The assets played since the last call, in order.
  std::vector<std::string> played();
  // The debug log's lines since the last call, each as written.
  std::vector<std::string> log();
  // The picture the player kept last (the dish), as the driver tells it; none while none was
  // written.
  std::optional<std::string> saved();

  // Waits, frame by frame, for what the test means rather than for how long it takes today.
  // Each answers the ms it waited; one that is still unmet after `timeoutMs` fails the test at
  // its caller's line, saying what it waited for and what is there instead.

  // Until the clip at `path` shows frame `frame`.
  double waitForFrame(std::string_view path, int frame, double timeoutMs = kWaitMs,
                      Caller caller = Caller::current());
  // Until the clip at `path` is on label `label` (the label of its frame or the last before).
  double waitForLabel(std::string_view path, std::string_view label, double timeoutMs = kWaitMs,
                      Caller caller = Caller::current());
  // Until the object at `path` has button mode `on`: a scene takes a press there once it has.
  double waitForButtonMode(std::string_view path, bool on = true, double timeoutMs = kWaitMs,
                           Caller caller = Caller::current());
  // Until the object at `path` is visible (`shown`) or hidden.
  double waitForVisible(std::string_view path, bool shown = true, double timeoutMs = kWaitMs,
                        Caller caller = Caller::current());
  // Until the object at `path` has alpha `alpha`: where a fade ends.
  double waitForAlpha(std::string_view path, double alpha, double timeoutMs = kWaitMs,
                      Caller caller = Caller::current());
  // Until the object at `path` is at x = `x`: where a slide or a walk ends.
  double waitForX(std::string_view path, double x, double timeoutMs = kWaitMs,
                  Caller caller = Caller::current());
  // The same for y.
  double waitForY(std::string_view path, double y, double timeoutMs = kWaitMs,
                  Caller caller = Caller::current());
  // Until the object at `path` has shown and grown to its full size `scale`: a zoom in ends. Call
  // it while the object is hidden or once its zoom has begun: before that it has its full size.
  double waitForZoomIn(std::string_view path, double scale = 1, double timeoutMs = kWaitMs,
                       Caller caller = Caller::current());
  // Until the object at `path` stands still: its placement and alpha the same two frames running,
  // as when a fly-in, a tween or a zoom has ended.
  double waitForStill(std::string_view path, double timeoutMs = kWaitMs,
                      Caller caller = Caller::current());
  // Until the root is on the scene `label`.
  double waitForScene(std::string_view label, double timeoutMs = kWaitMs,
                      Caller caller = Caller::current());

  // Through the boot and the title onto the level map.
  void toMap();
  // Straight into `scene`, as the scene before it leads there.
  void enter(std::string_view scene);

  // The game itself, for what the driver does not tell.
  HeadlessGame& game();

 private:
  struct Parts;

  // Until the property `prop` of the object at `path` equals `equals`.
  double waitUntil(std::string_view path, std::string_view prop, const Value& equals,
                   double timeoutMs, const Caller& caller);
  // Runs the game to its next frame, or for `mostMs` if that comes first; answers the ms run.
  double stepFrame(double mostMs);

  std::unique_ptr<Parts> parts_;
};

}  // namespace app::test
