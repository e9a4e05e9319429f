/*
 * Plays a headless game from a test by sending JSON commands to the game's driver and turning the
 * replies into plain values. Nearly every method goes through Parts::send(), which reports a
 * refused command as a test failure and hands back an empty object, so readers fall back to
 * defaults and the test carries on. Waits either leave the stepping to the driver's "until"
 * command or step to the next frame themselves, and return the milliseconds waited. They report a
 * timeout at the calling test's own line.
 */
#include "tests/support/played_game.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <utility>

#include "app/driver/driver.h"
#include "app/headless_game.h"
#include "app/options.h"
#include "runtime/clip.h"
#include "shell/game_shell.h"
#include "tests/support/temp_folder.h"

namespace app::test {
namespace {

using Json = nlohmann::json;

// Visits whichever kind the variant holds, so a bool stays a JSON bool and a number a JSON number.
Json jsonOf(const Value& value) {
  return std::visit([](const auto& held) { return Json(held); }, value);
}

// A value read back: numbers as doubles, null (a number that is not finite) as NaN.
Value valueOf(const Json& json) {
  if (json.is_boolean()) return json.get<bool>();
  // Whole numbers become doubles too, so a flag sent as 3 must be compared with 3.0 and not with
  // an int.
  if (json.is_number()) return json.get<double>();
  if (json.is_string()) return json.get<std::string>();
  return std::nan("");
}

// A missing key and a null both give nullopt. A value of the wrong type throws from get() instead
// of passing for absent.
template <class T>
std::optional<T> optional(const Json& json, const char* key) {
  const auto found = json.find(key);
  if (found == json.end() || found->is_null()) return std::nullopt;
  return found->get<T>();
}

ObjectView viewOf(const Json& reply) {
  ObjectView view;
  view.exists = reply.value("exists", false);
  // For a missing object the other fields keep their defaults, so callers must look at `exists`
  // before trusting them.
  if (!view.exists) return view;
  // Here and below the fallback covers a missing key only: a key that is present but null or of
  // another type makes value() throw.
  view.name = reply.value("name", "");
  view.x = reply.value("x", 0.0);
  view.y = reply.value("y", 0.0);
  view.scaleX = reply.value("scaleX", 1.0);
  view.scaleY = reply.value("scaleY", 1.0);
  view.rotation = reply.value("rotation", 0.0);
  view.alpha = reply.value("alpha", 1.0);
  view.visible = reply.value("visible", false);
  view.onStage = reply.value("onStage", false);
  // Anything but four numbers leaves the bounds unset, which middle() reports as an object that
  // draws nothing.
  if (const auto box = optional<std::vector<double>>(reply, "bounds"); box && box->size() == 4)
    view.bounds = Bounds{(*box)[0], (*box)[1], (*box)[2], (*box)[3]};
  view.buttonMode = reply.value("buttonMode", false);
  view.mouseEnabled = reply.value("mouseEnabled", false);
  view.mouseChildren = reply.value("mouseChildren", false);
  view.children = reply.value("children", std::vector<std::string>{});
  // Absent for an object that is no clip; frame() and label() tell the two apart by this.
  view.frame = optional<int>(reply, "frame");
  view.label = optional<std::string>(reply, "label");
  view.totalFrames = optional<int>(reply, "totalFrames");
  view.playing = optional<bool>(reply, "playing");
  view.text = optional<std::string>(reply, "text");
  view.fontSize = optional<double>(reply, "fontSize");
  view.bold = optional<bool>(reply, "bold");
  return view;
}

SoundEvent soundEventOf(const Json& event) {
  return {.t = event.value("t", 0.0),
          .op = event.value("op", ""),
          .asset = event.value("asset", ""),
          .slot = event.value("slot", ""),
          .repeat = event.value("repeat", 0),
          .volume = event.value("volume", 0.0)};
}

GameState stateOf(const Json& reply) {
  GameState state;
  state.time = reply.value("time", 0.0);
  state.frame = reply.value("frame", 0);
  // A root without a label gives the empty string, which waitForScene() reports as "on no scene".
  state.label = optional<std::string>(reply, "label").value_or("");
  // Kept in a named variable because items() only refers to the object; looping over a temporary
  // would leave it dangling.
  const Json flags = reply.value("flags", Json::object());
  for (const auto& [name, value] : flags.items())
    state.flags.emplace(name, valueOf(value));
  const Json pointer = reply.value("pointer", Json::object());
  state.pointer = {pointer.value("x", 0.0), pointer.value("y", 0.0),
                   pointer.value("visible", true)};
  return state;
}

// Empty when the reply has no target or a null one, as after a refused command.
std::string target(const Json& reply) {
  return reply.value("target", Json()).is_string() ? reply["target"].get<std::string>() : "";
}

}  // namespace

struct PlayedGame::Parts {
  // The answer to `command`; a refusal fails the test with the command and the answer.
  Json send(const Json& command) {
    const std::string answer = game->driver()->answer(command.dump());
    // Parsing without exceptions turns a malformed answer into a discarded value. That is no
    // object, so it ends in the same failure as a refusal.
    Json reply = Json::parse(answer, nullptr, false);
    if (!reply.is_object() || !reply.value("ok", false)) {
      ADD_FAILURE() << command.dump() << " -> " << answer;
      // An empty object rather than a null, since value() throws on anything that is not an
      // object.
      return Json::object();
    }
    return reply;
  }

  // Declared before the game so that it is destroyed after it: the game is gone before its folder
  // is removed.
  rt::test::TempFolder data;
  std::unique_ptr<HeadlessGame> game;
};

PlayedGame::PlayedGame(PlaySetup setup) : parts_(std::make_unique<Parts>()) {
  Options options;
  options.headless = true;
  options.drive = true;
  // A folder given by the test outlives this game, so its files can be looked at or used by
  // another game. The temporary one goes with this object.
  options.dataDir = setup.dataDir.empty() ? parts_->data.path().string() : setup.dataDir;
  options.lang = setup.language;
  options.crosspromoServer = setup.crosspromoServer;
  options.ads = setup.ads;
  options.secondNetwork = setup.secondNetwork;
  options.autoplay = setup.autoplay;
  options.seed = setup.seed;
  options.stageWidth = setup.screenWidth;
  options.stageHeight = setup.screenHeight;
  parts_->game = std::make_unique<HeadlessGame>(options);
  // Without a driver every command would fail: end the test here rather than at each of them.
  if (!parts_->game->started()) throw std::runtime_error("the game did not start");
}

// Defined here because Parts is complete only in this file, and the unique_ptr needs the whole
// type to delete it.
PlayedGame::~PlayedGame() = default;

// Skips the checks of send(), so a test can provoke a refusal and read the answer without failing.
std::string PlayedGame::raw(std::string_view line) {
  return parts_->game->driver()->answer(line);
}

GameState PlayedGame::state() {
  return stateOf(parts_->send({{"cmd", "state"}}));
}

std::string PlayedGame::scene() {
  return state().label;
}

// Asks for the whole state on every call, so the value is the current one. A flag that is not
// there gives nullopt and no failure.
std::optional<Value> PlayedGame::flag(std::string_view name) {
  const GameState now = state();
  const auto found = now.flags.find(name);
  if (found == now.flags.end()) return std::nullopt;
  return found->second;
}

bool PlayedGame::pointerVisible() {
  return state().pointer.visible;
}

void PlayedGame::advance(double ms) {
  parts_->send({{"cmd", "advance"}, {"ms", ms}});
}

ObjectView PlayedGame::object(std::string_view path) {
  return viewOf(parts_->send({{"cmd", "get"}, {"path", path}}));
}

bool PlayedGame::exists(std::string_view path) {
  return object(path).exists;
}

bool PlayedGame::visible(std::string_view path) {
  const ObjectView view = object(path);
  // An EXPECT rather than an ASSERT, which cannot be used in a function that returns a value. The
  // test is marked failed and goes on with the default.
  EXPECT_TRUE(view.exists) << path << " does not exist";
  return view.visible;
}

double PlayedGame::x(std::string_view path) {
  const ObjectView view = object(path);
  EXPECT_TRUE(view.exists) << path << " does not exist";
  return view.x;
}

bool PlayedGame::buttonMode(std::string_view path) {
  const ObjectView view = object(path);
  EXPECT_TRUE(view.exists) << path << " does not exist";
  return view.buttonMode;
}

int PlayedGame::frame(std::string_view path) {
  const ObjectView view = object(path);
  EXPECT_TRUE(view.frame) << path << (view.exists ? " is no clip" : " does not exist");
  return view.frame.value_or(0);
}

std::string PlayedGame::label(std::string_view path) {
  const ObjectView view = object(path);
  // Tests the frame and not the label, because a clip may have no label where it stands; that
  // gives an empty string and no failure.
  EXPECT_TRUE(view.frame) << path << (view.exists ? " is no clip" : " does not exist");
  return view.label.value_or("");
}

bool PlayedGame::playing(std::string_view path) {
  const ObjectView view = object(path);
  EXPECT_TRUE(view.playing) << path << (view.exists ? " is no clip" : " does not exist");
  return view.playing.value_or(false);
}

Place PlayedGame::middle(std::string_view path) {
  const ObjectView view = object(path);
  EXPECT_TRUE(view.bounds) << path << (view.exists ? " draws nothing" : " does not exist");
  // Without bounds the test has already failed, and the middle of a default Bounds keeps the
  // caller going.
  return view.bounds.value_or(Bounds{}).middle();
}

// Sends no release, so the pointer stays down until release(); drag() builds on that. Returns the
// target the driver names, or an empty string.
std::string PlayedGame::press(std::string_view path) {
  return target(parts_->send({{"cmd", "press"}, {"path", path}}));
}

std::string PlayedGame::move(std::string_view path) {
  return target(parts_->send({{"cmd", "move"}, {"path", path}, {"steps", 4}}));
}

std::string PlayedGame::moveTo(Place place) {
  return target(parts_->send({{"cmd", "move"}, {"x", place.x}, {"y", place.y}, {"steps", 4}}));
}

void PlayedGame::key(std::string_view name) {
  parts_->send({{"cmd", "key"}, {"key", name}});
}

void PlayedGame::focus(bool active) {
  parts_->send({{"cmd", "focus"}, {"active", active}});
}

void PlayedGame::release() {
  parts_->send({{"cmd", "release"}});
}

void PlayedGame::tap(std::string_view path) {
  press(path);
  release();
}

// Presses by stage coordinates, for spots that no path names.
void PlayedGame::tapAt(Place place) {
  parts_->send({{"cmd", "press"}, {"x", place.x}, {"y", place.y}});
  release();
}

// The move has to come between press and release, so that the pointer is held all the way.
void PlayedGame::drag(std::string_view from, std::string_view to) {
  press(from);
  move(to);
  release();
}

SoundReport PlayedGame::sounds() {
  const Json reply = parts_->send({{"cmd", "sounds"}});
  SoundReport report;
  for (const Json& event : reply.value("events", Json::array()))
    report.events.push_back(soundEventOf(event));
  report.playing = reply.value("playing", std::vector<std::string>{});
  // Stays empty when the reply carries no mixer value, which keeps that apart from a value of 0.
  report.mixer = optional<double>(reply, "mixer");
  return report;
}

// Keeps the order of the events and any repeats, so a sound played twice is listed twice.
std::vector<std::string> PlayedGame::played() {
  std::vector<std::string> assets;
  for (const SoundEvent& event : sounds().events)
    if (event.op == "play") assets.push_back(event.asset);
  return assets;
}

std::vector<std::string> PlayedGame::log() {
  return parts_->send({{"cmd", "log"}}).value("lines", std::vector<std::string>{});
}

// Nothing saved gives nullopt, which a test can tell from a saved file that is empty.
std::optional<std::string> PlayedGame::saved() {
  const Json reply = parts_->send({{"cmd", "saved"}});
  const auto file = reply.find("file");
  if (file == reply.end() || !file->is_string()) return std::nullopt;
  return file->get<std::string>();
}

// The driver does the waiting and says in "met" whether the property reached the value in time.
// The other waits on a single property only choose its name and value.
double PlayedGame::waitUntil(std::string_view path, std::string_view prop, const Value& equals,
                             double timeoutMs, const Caller& caller) {
  const Json reply = parts_->send({{"cmd", "until"},
                                   {"path", path},
                                   {"prop", prop},
                                   {"equals", jsonOf(equals)},
                                   {"timeout", timeoutMs}});
  const double waited = reply.value("waited", 0.0);
  // A reply without "met" comes from a refused command, which send() has already reported, so no
  // second failure is added.
  if (!reply.contains("met") || reply["met"].get<bool>()) return waited;
  // Asks once more to say what was found, as in: waited 500 ms for the frame of playbut to be 7.0,
  // but it is 3.
  const Json now = parts_->send({{"cmd", "get"}, {"path", path}});
  const std::string instead = !now.value("exists", false) ? "it does not exist"
                              : now.contains(prop)        ? "it is " + now[std::string(prop)].dump()
                                                          : "it has none";
  // Uses the caller's file and line, so the failure points at the wait in the test and not at this
  // helper.
  ADD_FAILURE_AT(caller.file_name(), static_cast<int>(caller.line()))
      << "waited " << waited << " ms for the " << prop << " of " << path << " to be "
      << jsonOf(equals).dump() << ", but " << instead;
  return waited;
}

double PlayedGame::waitForFrame(std::string_view path, int frame, double timeoutMs, Caller caller) {
  // Value holds its numbers as doubles, so frame 7 is sent as 7.0.
  return waitUntil(path, "frame", static_cast<double>(frame), timeoutMs, caller);
}

double PlayedGame::waitForLabel(std::string_view path, std::string_view label, double timeoutMs,
                                Caller caller) {
  return waitUntil(path, "label", std::string(label), timeoutMs, caller);
}

double PlayedGame::waitForButtonMode(std::string_view path, bool on, double timeoutMs,
                                     Caller caller) {
  return waitUntil(path, "buttonMode", on, timeoutMs, caller);
}

double PlayedGame::waitForVisible(std::string_view path, bool shown, double timeoutMs,
                                  Caller caller) {
  return waitUntil(path, "visible", shown, timeoutMs, caller);
}

double PlayedGame::waitForAlpha(std::string_view path, double alpha, double timeoutMs,
                                Caller caller) {
  return waitUntil(path, "alpha", alpha, timeoutMs, caller);
}

double PlayedGame::waitForX(std::string_view path, double x, double timeoutMs, Caller caller) {
  return waitUntil(path, "x", x, timeoutMs, caller);
}

double PlayedGame::waitForY(std::string_view path, double y, double timeoutMs, Caller caller) {
  return waitUntil(path, "y", y, timeoutMs, caller);
}

double PlayedGame::waitForZoomIn(std::string_view path, double scale, double timeoutMs,
                                 Caller caller) {
  // Hidden, it already has its own size: the zoom starts when it shows.
  const double shown = waitForVisible(path, true, timeoutMs, caller);
  // Both waits share one timeout: of 1000 ms, an object that shows after 300 leaves 700 for the
  // zoom. If the first wait used it all up, max() keeps the rest from going below 0. The sum of
  // the two is returned.
  return shown + waitUntil(path, "scaleX", scale, std::max(0.0, timeoutMs - shown), caller);
}

double PlayedGame::waitForStill(std::string_view path, double timeoutMs, Caller caller) {
  // Ten numbers that together say where and how the object is drawn. The bounds are among them, so
  // a change of its drawn extent counts as movement even when its own position stays the same.
  const auto placement = [](const ObjectView& view) {
    const Bounds box = view.bounds.value_or(Bounds{});
    return std::array{view.x,     view.y,   view.scaleX, view.scaleY, view.rotation,
                      view.alpha, box.left, box.top,     box.right,   box.bottom};
  };
  ObjectView before = object(path);
  double waited = 0;
  // Compares the object before and after each step, so even one that already stands still costs a
  // step. With a timeout of 0 nothing is compared and the wait fails.
  while (waited < timeoutMs) {
    waited += stepFrame(timeoutMs - waited);
    const ObjectView now = object(path);
    // The match must be exact, and the object must exist both times: two missing ones would
    // otherwise look equal.
    if (before.exists && now.exists && placement(before) == placement(now)) return waited;
    before = now;
  }
  ADD_FAILURE_AT(caller.file_name(), static_cast<int>(caller.line()))
      << "waited " << waited << " ms for " << path << " to stand still, but "
      << (before.exists ? "it still moves" : "it does not exist");
  return waited;
}

double PlayedGame::waitForScene(std::string_view label, double timeoutMs, Caller caller) {
  // The root has no path that until could name: this steps frame by frame as until does.
  double waited = 0;
  std::string now = scene();
  // A scene already reached returns 0 without stepping the game.
  while (now != label && waited < timeoutMs) {
    waited += stepFrame(timeoutMs - waited);
    now = scene();
  }
  // Looks at the label and not at the time, so a scene reached on the very last step still counts.
  if (now != label)
    ADD_FAILURE_AT(caller.file_name(), static_cast<int>(caller.line()))
        << "waited " << waited << " ms for the scene \"" << label << "\", but the root is "
        << (now.empty() ? "on no scene" : "on \"" + now + "\"");
  return waited;
}

double PlayedGame::stepFrame(double mostMs) {
  rt::Runtime& runtime = parts_->game->runtime();
  // Measured from the runtime's own clock each time, so a step begun in the middle of a frame ends
  // at the next frame and does not drift.
  const auto toNextFrame = runtime.frameTime(runtime.frames() + 1) - runtime.clock().now();
  // The count is divided by 1000 to get milliseconds: 40000 gives 40. With only 10 ms left of the
  // caller's timeout the step is 10.
  const double ms = std::min(static_cast<double>(toNextFrame.count()) / 1000, mostMs);
  advance(ms);
  return ms;
}

void PlayedGame::toMap() {
  waitForScene("startpage");
  waitForZoomIn("playbut");
  tap("playbut");
  // Checked straight after the tap with no advance() in between, so the scene has to change on the
  // tap itself.
  EXPECT_EQ(scene(), "menuPage");
  // The level icons fly in.
  for (const char* icon : {"iconMc1", "iconMc2", "iconMc3"})
    waitForStill(icon);
}

// Moves the root straight to the scene through the shell, without the driver and without the taps
// that would lead there. With no root it does nothing.
void PlayedGame::enter(std::string_view scene) {
  if (const auto root = parts_->game->shell().kit()->root().root()) root->gotoAndStop(scene);
}

// The reference is good only as long as this PlayedGame lives.
HeadlessGame& PlayedGame::game() {
  return *parts_->game;
}

}  // namespace app::test
