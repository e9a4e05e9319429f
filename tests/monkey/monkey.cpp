/*
 * Plays seeded random input into a running game and looks for faults after each event, stopping at
 * the first. event() may close an ad, then either travels between scenes or draws a kind of play
 * by weight; the kinds pick targets from the live display tree and send them to the game as driver
 * commands. watch() then runs its checks in a fixed order, and the scene check refreshes scene_,
 * which the handler check and the target picking read. All chance comes from one generator, so
 * adding, dropping or reordering a single draw changes everything that follows for a given seed.
 */
#include "tests/monkey/monkey.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/driver/driver.h"
#include "app/driver/object_path.h"
#include "app/headless_game.h"
#include "runtime/clip.h"
#include "runtime/container.h"
#include "runtime/display_object.h"
#include "runtime/event.h"
#include "runtime/runtime.h"
#include "runtime/sound/sound_output.h"
#include "runtime/stage.h"
#include "shell/audio/scene_music.h"
#include "shell/game_shell.h"
#include "shell/script/scene_script.h"

namespace app::test {
namespace {

// The screen in the units that object bounds and presses share: boxes are cut to it and random
// points are drawn within it.
constexpr double kScreenWidth = 1280;
constexpr double kScreenHeight = 720;

// Paths are compared whole or by prefix against what pathOf() gives, so a renamed object in the
// art makes its lookups quietly find nothing.
constexpr std::string_view leavePanel = "stage.leaveui.leave_ui";
constexpr std::string_view leaveYes = "stage.leaveui.leave_ui.leaveui_yes";
constexpr std::string_view leaveNo = "stage.leaveui.leave_ui.leaveui_no";
constexpr std::string_view resumePanel = "stage.leaveui.resume_ui";
constexpr std::string_view houseAd = "stage.houseAd";
constexpr std::string_view houseAdClose = "stage.houseAd.closeBtn";
constexpr std::string_view moreGamesClose = "stage.moreGames.mcHead.btnClose";
constexpr std::string_view picker = "translateBox.mcComboBox";
constexpr std::string_view pickerFace = "translateBox.mcComboBox.txt";
constexpr std::string_view dragCursor = "dragMc";

// The controls that stand in every scene by design: the mute buttons, and what sits on the
// stage above the root (the leave dialog, the more-games screen, the ads, the privacy panel).
bool standsInEveryScene(std::string_view path) {
  // The dot matters: "stage.houseAd.closeBtn" passes, while a scene's own object whose name merely
  // begins with "stage" does not.
  return path.starts_with("stage.") || path == "stage" || path.starts_with("snd_mc");
}

// The object's box cut to the screen, when at least `least` pixels of it each way are there.
std::optional<Bounds> onScreen(const rt::DisplayObject& object, double least) {
  const auto box = object.bounds();
  if (!box) return std::nullopt;
  const Bounds cut{std::max(box->left, 0.0), std::max(box->top, 0.0),
                   std::min(box->right, kScreenWidth), std::min(box->bottom, kScreenHeight)};
  // This also drops what lies wholly outside: a box from 1300 to 1400 is cut to 1300..1280, a
  // width of -20, which is below the least asked for.
  if (cut.right - cut.left < least || cut.bottom - cut.top < least) return std::nullopt;
  return cut;
}

// Walks depth first, a parent before its children. A hidden object ends the walk for its whole
// subtree, whereas a container that keeps presses from its children may still be listed itself.
void collect(const rt::DisplayObject& object, std::vector<LiveObject>& out,
             const rt::Stage& stage) {
  if (!object.visible()) return;
  if (object.buttonMode() && object.mouseEnabled()) {
    if (const auto cut = onScreen(object, 2)) {
      // The walk is const, but a LiveObject shares ownership of a mutable object, so the object
      // outlives its removal from the stage for as long as the list is held.
      auto self = std::const_pointer_cast<rt::DisplayObject>(object.shared_from_this());
      out.push_back({self, pathOf(stage, object).value_or("?"), *cut});
    }
  }
  const rt::Container* container = object.asContainer();
  if (!container || !container->mouseChildren()) return;
  for (const auto& child : container->children())
    collect(*child, out, stage);
}

// Whether the object and everything above it are shown.
bool shown(const rt::DisplayObject* object) {
  // Alpha counts here, at each level up to the top. The live list tests visible() alone, so a
  // fully transparent button can still be live.
  for (; object; object = object->parent())
    if (!object->visible() || object->alpha() <= 0) return false;
  return true;
}

// Whole pixels for the event notes; the presses themselves keep their fractions.
std::string placeText(Place place) {
  char text[48];
  std::snprintf(text, sizeof text, "(%.0f,%.0f)", place.x, place.y);
  return text;
}

// Every named object on the screen, hidden ones too: what a carried thing may be dropped on (the
// drop zones are hidden, and a drop tests boxes, not what shows).
void collectShown(const rt::DisplayObject& object, std::vector<LiveObject>& out,
                  const rt::Stage& stage) {
  if (!object.name().empty()) {
    // The area is measured after the cut, against a limit of 1280 * 720 / 3 = 307200. A 640 by 480
    // piece is exactly at the limit and so is left out.
    const auto cut = onScreen(object, 8);
    // Not the backgrounds, which every drop is over anyway.
    if (cut &&
        (cut->right - cut->left) * (cut->bottom - cut->top) < kScreenWidth * kScreenHeight / 3) {
      auto self = std::const_pointer_cast<rt::DisplayObject>(object.shared_from_this());
      out.push_back({self, pathOf(stage, object).value_or("?"), *cut});
    }
  }
  // Children are searched even when the object itself was unnamed, hidden or too large, since a
  // drop zone may sit inside a background.
  if (const rt::Container* container = object.asContainer())
    for (const auto& child : container->children())
      collectShown(*child, out, stage);
}

}  // namespace

// Starts from the stage's children, so the stage itself is not offered as a target.
std::vector<LiveObject> liveObjects(PlayedGame& game) {
  std::vector<LiveObject> out;
  const rt::Stage& stage = game.game().runtime().stage();
  for (const auto& child : stage.children())
    collect(*child, out, stage);
  return out;
}

// The product wraps modulo 2^64, which spreads neighbouring seeds far apart; the added 1 gives
// seed 0 a start other than zero.
Monkey::Monkey(PlayedGame& game, std::uint64_t seed)
    : game_(game), seed_(seed), random_(seed * 0x9E3779B97F4A7C15ull + 1) {
  // Taken now so that the first watch does not mistake the starting scene for a change of scene.
  scene_ = game_.scene();
  game_.log();
  game_.raw(R"({"cmd":"sounds"})");
  // The stuck clock starts at the game's present time, because time that passed before the monkey
  // began is not to be held against the scene.
  stillSince_ = game_.state().time;
}

Monkey::~Monkey() = default;

bool Monkey::play(int events) {
  for (int i = 0; i < events; ++i) {
    event();
    // Counted after the event and before the watch. The notes written during an event therefore
    // carry a number one lower than the failure it causes: notes marked #4 belong to "at event 5".
    ++played_;
    if (!watch()) return false;
  }
  return true;
}

std::string Monkey::lastEvents() const {
  std::string all;
  for (const std::string& line : events_)
    all += "  " + line + "\n";
  return all;
}

void Monkey::event() {
  // Comes before travel(), which refuses to move while the house ad shows. One event can thus hold
  // an overlay tap and a further action.
  answerOverlays();
  if (travel()) return;
  // What children do most (tap and drag what is offered) down to what they do least.
  struct Kind {
    int weight;
    void (Monkey::*play)();
  };
  static constexpr Kind kinds[] = {
      {24, &Monkey::tapLive},       {8, &Monkey::tapAnywhere},
      {12, &Monkey::dragAnywhere},  {16, &Monkey::dragOnto},
      {7, &Monkey::stroke},         {4, &Monkey::flick},
      {3, &Monkey::hold},           {4, &Monkey::hover},
      {5, &Monkey::pause},          {2, &Monkey::backKey},
      {1, &Monkey::menuKey},        {2, &Monkey::loseFocus},
      {2, &Monkey::changeLanguage}, {3, &Monkey::toggleMute},
      {2, &Monkey::moreGames},      {4, &Monkey::interruptedDrag},
  };
  int total = 0;
  for (const Kind& kind : kinds)
    total += kind.weight;
  // Walks the table, taking off weights until the roll falls inside one. A roll of 40 loses 24,
  // then 8, and the remaining 8 is under 12, so dragAnywhere plays. The roll is below the total,
  // which keeps the walk inside the table.
  int roll = pick(total);
  const Kind* kind = kinds;
  while (roll >= kind->weight)
    roll -= (kind++)->weight;
  (this->*kind->play)();
}

// --- input -----------------------------------------------------------------------------------

bool Monkey::inYes(Place place) {
  const ObjectView yes = game_.object(leaveYes);
  if (!yes.exists || !yes.onStage || !yes.bounds) return false;
  // The button can exist with bounds while its dialog is hidden, so the panel and its parent are
  // asked too; otherwise presses would be turned away from an empty part of the scene.
  if (!shownOnStage(leavePanel) || !shownOnStage("stage.leaveui")) return false;
  const Bounds& box = *yes.bounds;
  // A margin: the finger is not a point.
  return place.x >= box.left - 4 && place.x <= box.right + 4 && place.y >= box.top - 4 &&
         place.y <= box.bottom + 4;
}

void Monkey::pressAt(Place place) {
  // Keeps x and jumps to the far edge: a press at y 400 goes to 20, one at y 300 goes to 700. The
  // notes still show the place first chosen.
  if (inYes(place)) place = {place.x, place.y < kScreenHeight / 2 ? 700.0 : 20.0};
  game_.raw(R"({"cmd":"press","x":)" + std::to_string(place.x) + R"(,"y":)" +
            std::to_string(place.y) + "}");
}

void Monkey::moveTo(Place place, int steps) {
  // At least one step is sent, whatever the caller worked out.
  game_.raw(R"({"cmd":"move","x":)" + std::to_string(place.x) + R"(,"y":)" +
            std::to_string(place.y) + R"(,"steps":)" + std::to_string(std::max(steps, 1)) + "}");
}

void Monkey::releaseAt(Place place) {
  // Tested again at the release, because the dialog may have opened since the press, as when the
  // back key cuts into a drag.
  if (inYes(place)) place = {place.x, place.y < kScreenHeight / 2 ? 700.0 : 20.0};
  game_.raw(R"({"cmd":"release","x":)" + std::to_string(place.x) + R"(,"y":)" +
            std::to_string(place.y) + "}");
}

void Monkey::release() {
  const GameState now = game_.state();
  releaseAt({now.pointer.x, now.pointer.y});
}

void Monkey::wait(double ms) {
  // Game time moves on by whole milliseconds, though the waits are drawn as fractions.
  game_.advance(std::round(ms));
}

// --- the events ------------------------------------------------------------------------------

void Monkey::tapLive() {
  // With nothing live the event becomes a tap anywhere, so it still sends input. The same fallback
  // serves both kinds of drag.
  const auto target = anyLive();
  if (!target) return tapAnywhere();
  const Place at = chance(0.7) ? target->bounds.middle() : inside(target->bounds);
  note("tap " + target->path + " at " + placeText(at));
  tapAt(at);
  wait(between(30, 800));
}

void Monkey::tapAnywhere() {
  const Place at = anywhere();
  note("tap " + placeText(at));
  tapAt(at);
  wait(between(30, 600));
}

void Monkey::dragLive(bool ontoLive) {
  const auto from = anyLive();
  if (!from) return tapAnywhere();
  // Onto another live object, onto what the scene's rules name (its drop zones among them), or
  // onto anything there.
  std::optional<LiveObject> onto;
  if (ontoLive) {
    // Splits one draw into 35% a live object, 45% one named by the scene and 20% a shown one. A
    // draw of 0.5 asks the scene; if that has nothing on the screen, a shown object is tried, and
    // failing that the drag ends anywhere.
    const double way = between(0, 1);
    onto = way < 0.35 ? anyLive() : way < 0.8 ? anyNamedByScene() : anyShown();
    if (!onto) onto = anyShown();
  }
  const Place start = from->bounds.middle();
  const Place end =
      onto ? (chance(0.6) ? onto->bounds.middle() : inside(onto->bounds)) : anywhere();
  const int steps = 2 + pick(14);
  note("drag " + from->path + " " + placeText(start) + " to " + (onto ? onto->path + " " : "") +
       placeText(end) + " in " + std::to_string(steps) + " steps");
  pressAt(start);
  wait(between(20, 200));
  // A finger slides in several moves, with the game running between them.
  const int legs = 1 + pick(3);
  // The last leg has f equal to 1 and so arrives at the release point. With 3 legs from x 100 to
  // 400 the stops are 200, 300 and 400; 7 steps give each leg 7 / 3 + 1 = 3, so the total sent can
  // exceed the number noted.
  for (int leg = 1; leg <= legs; ++leg) {
    const double f = static_cast<double>(leg) / legs;
    moveTo({start.x + (end.x - start.x) * f, start.y + (end.y - start.y) * f}, steps / legs + 1);
    wait(between(20, 250));
  }
  releaseAt(end);
  wait(between(30, 700));
}

void Monkey::stroke() {
  const auto from = anyLive();
  // The chance is drawn only when there is an object to start from, so the number of draws depends
  // on the state of the game as well as on the seed.
  Place at = from && chance(0.7) ? inside(from->bounds) : anywhere();
  const int moves = 10 + pick(40);
  note("stroke " + (from ? from->path + " " : "") + "from " + placeText(at) + ", " +
       std::to_string(moves) + " moves");
  pressAt(at);
  for (int i = 0; i < moves; ++i) {
    // A walk of up to 40 pixels each way per move, held to 0..1279 so that a long stroke stays on
    // the screen.
    at.x = std::clamp(at.x + between(-40, 40), 0.0, kScreenWidth - 1);
    at.y = std::clamp(at.y + between(-40, 40), 0.0, kScreenHeight - 1);
    moveTo(at, 1);
    if (chance(0.5)) wait(between(10, 70));
  }
  releaseAt(at);
  wait(between(30, 500));
}

void Monkey::flick() {
  const auto from = anyLive();
  const Place start = from ? inside(from->bounds) : anywhere();
  const Place end = {std::clamp(start.x + between(-600, 600), 0.0, kScreenWidth - 1),
                     std::clamp(start.y + between(-400, 400), 0.0, kScreenHeight - 1)};
  note("flick " + (from ? from->path + " " : "") + placeText(start) + " to " + placeText(end));
  // No wait between press, move and release: the monkey gives the game no time of its own between
  // them, unlike in a drag.
  pressAt(start);
  moveTo(end, 2);
  releaseAt(end);
  wait(between(30, 400));
}

void Monkey::hold() {
  const auto target = anyLive();
  const Place at = target ? inside(target->bounds) : anywhere();
  const double ms = between(300, 2500);
  note("hold " + (target ? target->path + " " : "") + placeText(at) + " " +
       std::to_string(static_cast<int>(ms)) + " ms");
  pressAt(at);
  wait(ms);
  releaseAt(at);
  wait(between(30, 300));
}

void Monkey::hover() {
  const auto target = anyLive();
  const Place at = target ? inside(target->bounds) : anywhere();
  note("hover " + (target ? target->path + " " : "") + placeText(at));
  // Moves without a press, so what answers is the hover handling alone.
  moveTo(at, 1 + pick(6));
  wait(between(50, 1200));
}

void Monkey::interruptedDrag() {
  const auto from = anyLive();
  if (!from) return tapAnywhere();
  const Place start = from->bounds.middle();
  const Place end = anywhere();
  static constexpr const char* what[] = {"back key", "menu key", "focus lost", "more games",
                                         "a long wait"};
  // The index picks both the note's text and the case below, so the two must keep the same order;
  // the last entry falls to the default.
  const int how = pick(static_cast<int>(std::size(what)));
  note("drag " + from->path + " " + placeText(start) + " interrupted by " + what[how]);
  pressAt(start);
  wait(between(20, 200));
  moveTo({(start.x + end.x) / 2, (start.y + end.y) / 2}, 3);
  wait(between(20, 200));
  switch (how) {
    case 0:
      game_.key("back");
      break;
    case 1:
      game_.key("menu");
      break;
    case 2:
      game_.focus(false);
      wait(between(100, 3000));
      game_.focus(true);
      break;
    case 3:
      game_.raw(R"({"cmd":"moreGames"})");
      break;
    default:
      wait(between(3000, 12000));
      break;
  }
  wait(between(50, 600));
  // The finger is still down after the interruption and finishes its way, which tests that a carry
  // cut short copes with a late move and release.
  moveTo(end, 3);
  releaseAt(end);
  wait(between(50, 500));
  // Mostly the child then goes back to the game.
  for (const std::string_view way : {leaveNo, resumePanel, moreGamesClose})
    tapIfLive(way, 0.85);
}

void Monkey::pause() {
  note("wait");
  wait(between(500, 6000));
}

void Monkey::deviceKey(std::string_view key) {
  note(std::string(key) + " key");
  game_.key(key);
  wait(between(100, 800));
  // Left open the rest of the time, so that later events play around the dialog.
  tapIfLive(leaveNo, 0.85);
}

void Monkey::loseFocus() {
  const double away = between(100, 5000);
  note("focus lost for " + std::to_string(static_cast<int>(away)) + " ms");
  game_.focus(false);
  // Game time runs on while the focus is away, so timers and sounds meet the pause.
  wait(away);
  game_.focus(true);
  wait(between(50, 500));
  tapIfLive(resumePanel, 0.9);
}

void Monkey::changeLanguage() {
  const auto face = live(pickerFace);
  // Without a live picker the event turns into an ordinary tap instead of doing nothing.
  if (!face) return tapLive();
  note("language picker");
  tapAt(face->bounds.middle());
  wait(between(400, 900));
  const ObjectView popUp = game_.object(std::string(picker) + ".popUp");
  if (!popUp.exists) return;
  std::vector<LiveObject> flags;
  // The trailing dot keeps what is inside the pop-up and leaves out the pop-up itself.
  const std::string prefix = std::string(picker) + ".popUp.";
  for (LiveObject& object : liveObjects(game_))
    if (object.path.starts_with(prefix)) flags.push_back(std::move(object));
  if (flags.empty() || chance(0.1)) {
    note("picker left open, tap beside it");
    tapAt(anywhere());
    return wait(between(100, 600));
  }
  const LiveObject& chosen = flags[pick(static_cast<int>(flags.size()))];
  note("language " + chosen.path);
  tapAt(chosen.bounds.middle());
  wait(between(100, 600));
}

void Monkey::toggleMute() {
  const auto button = anyLive("snd_mc");
  if (!button) return tapLive();
  note("mute " + button->path);
  tapAt(button->bounds.middle());
  wait(between(50, 600));
}

void Monkey::moreGames() {
  // The driver command covers scenes without the button, and also three in ten of the times when
  // there is one.
  if (const auto button = anyLive("moregames"); button && chance(0.7)) {
    note("more games " + button->path);
    tapAt(button->bounds.middle());
  } else {
    note("more games (driver)");
    game_.raw(R"({"cmd":"moreGames"})");
  }
  wait(between(200, 3000));
  tapIfLive(moreGamesClose, 0.85);
}

bool Monkey::shownOnStage(std::string_view path) {
  const ObjectView view = game_.object(path);
  // Reads the object's own flag; inYes() asks the panel and its parent separately.
  return view.onStage && view.visible;
}

bool Monkey::travel() {
  const GameState now = game_.state();
  // Travel waits until nothing is carried, no finger is down and no dialog, more-games screen or
  // house ad is up, since a jump in the middle of those would mix two situations.
  const bool calm = now.pointer.visible && !game_.game().runtime().pointer().isDown() &&
                    !live(leaveNo) && !live(resumePanel) && !live(moreGamesClose) &&
                    !shownOnStage(houseAd);
  if (!calm) return false;
  // visit_ stands at 1 after the event that arrived on the map, so at least one more event is
  // played there before the monkey moves on.
  if (now.label == "menuPage" && visit_ > 1 && chance(0.6)) {
    // Mostly the scene played least so far.
    std::string_view to = kScenes[pick(static_cast<int>(std::size(kScenes)))];
    // Starts from the random pick and moves to a scene with a strictly lower count: from page2
    // with 300 it goes to page1 with 40, then to page3 with 0. Looking up a scene not yet played
    // adds it to playedIn_ with a count of 0.
    if (chance(0.7))
      for (const std::string_view scene : kScenes)
        if (scene != "menuPage" && playedIn_[std::string(scene)] < playedIn_[std::string(to)])
          to = scene;
    // The map can still be the pick. The event then falls back to ordinary play on it.
    if (to == "menuPage") return false;
    note("enter " + std::string(to));
    game_.enter(to);
    wait(between(300, 1500));
    return true;
  }
  // Past the limit, one event in five looks for the way out, so visits end at varied lengths.
  if (visit_ < kVisit || !chance(0.2)) return false;
  const auto way = anyLive("menuBut");
  if (!way) return false;
  note("back to the map: " + way->path);
  tapAt(way->bounds.middle());
  wait(between(300, 1500));
  return true;
}

void Monkey::answerOverlays() {
  tapIfLive(houseAdClose, 0.7);
}

void Monkey::tapIfLive(std::string_view path, double p) {
  // Drawn before the lookup, so this uses one draw whether or not the control is there.
  if (!chance(p)) return;
  const auto control = live(path);
  if (!control) return;
  note("tap " + control->path);
  tapAt(control->bounds.middle());
  wait(between(50, 500));
}

// --- watching --------------------------------------------------------------------------------

bool Monkey::check() {
  // The same watch as after an event, so a call also adds one to the visit and to the scene's
  // count, though not to played_.
  return watch();
}

bool Monkey::watch() {
  if (game_.game().driver()->quitRequested()) return fail("the game ended");
  // Looks at the whole current test, so a failure recorded before the monkey started also ends the
  // run at its first watch.
  if (testing::Test::HasFatalFailure() || testing::Test::HasNonfatalFailure())
    return fail("the driver refused a command");
  // Stops at the first fault, so one event reports one failure. The scenes come before the
  // handlers because they bring scene_ up to date.
  return watchLog() && watchSounds() && watchCursor() && watchScenes() && watchHandlers();
}

bool Monkey::watchLog() {
  for (const std::string& line : game_.log()) {
    // The web's own lines tell of the network, not of the game's code.
    if (line.starts_with("[runtime] web:")) continue;
    if (line.starts_with("[runtime] ") && line.find(" failed") != std::string::npos)
      return fail("a handler failed: " + line);
  }
  return true;
}

bool Monkey::watchSounds() {
  const auto reply = nlohmann::json::parse(game_.raw(R"({"cmd":"sounds"})"), nullptr, false);
  const std::string scene = game_.scene();
  // A sound that started during a change of scene is the new scene's.
  for (const auto& event : reply.value("events", nlohmann::json::array())) {
    if (event.value("op", "") != "play") continue;
    const std::string slot = event.value("slot", "");
    const int channel = event.value("channel", 0);
    // Keyed by channel: a new track on the same channel replaces the old entry, while one on
    // another channel stands beside it until one of them falls silent.
    if (slot == "bgChannel") music_[channel] = event.value("asset", "");
    // Short sounds may run over into the next scene; a repeat above 1 in a named slot other than
    // the music's is held to its own scene.
    if (slot == "bgChannel" || slot.empty() || event.value("repeat", 1) <= 1) continue;
    loops_[channel] = {event.value("asset", ""), scene};
  }
  const rt::SoundOutput& output = game_.game().platform().sound();
  // One track at a time, and the scene's own.
  std::erase_if(music_, [&](const auto& track) { return !output.isSounding(track.first); });
  if (music_.size() > 1) {
    std::string tracks;
    for (const auto& [channel, asset] : music_)
      tracks += " " + asset;
    return fail("the music plays" + tracks + " at once in " + scene);
  }
  // A scene without a track of its own accepts whatever single track plays, and silence passes in
  // every scene.
  const auto track = shell::sceneTrack(scene);
  if (track && !music_.empty() && music_.begin()->second != shell::trackName(*track))
    return fail("the music " + music_.begin()->second + " plays in " + scene + ", whose track is " +
                std::string(shell::trackName(*track)));
  // The iterator moves on in two ways: erase() returns the next entry, and the increment at the
  // end serves entries that stay.
  for (auto at = loops_.begin(); at != loops_.end();) {
    if (!output.isSounding(at->first)) {
      at = loops_.erase(at);
      continue;
    }
    if (at->second.scene != scene)
      return fail("the loop \"" + at->second.asset + "\" started in " + at->second.scene +
                  " still sounds in " + scene);
    ++at;
  }
  return true;
}

bool Monkey::watchCursor() {
  const GameState now = game_.state();

  if (now.pointer.visible) return true;
  // The system pointer hidden: the cursor must show what is carried, where the finger is.
  const rt::Stage& stage = game_.game().runtime().stage();
  const rt::Clip* root = stage.root();
  const auto cursor = root ? root->find(dragCursor) : nullptr;
  if (!cursor || !cursor->onStage()) return fail("the pointer is hidden and there is no cursor");
  const rt::Clip* clip = cursor->asClip();
  // Frame 1 counts as the empty cursor. A cursor that is not a clip has no frame to ask and goes
  // on to the other tests.
  if (clip && clip->currentFrame() == 1)
    return fail("the pointer is hidden and the cursor carries nothing");
  if (!shown(cursor.get())) return fail("the pointer is hidden and so is the cursor");
  const auto box = cursor->bounds();
  // Fails only when the whole box is beyond an edge: a right side at -1 fails, one at 0 passes, so
  // a thing carried half off the screen is fine.
  if (!box || box->right < 0 || box->left > kScreenWidth || box->bottom < 0 ||
      box->top > kScreenHeight)
    return fail("the pointer is hidden and the cursor is off the screen");
  return true;
}

bool Monkey::watchScenes() {
  const GameState now = game_.state();
  const std::vector<LiveObject> live = liveObjects(game_);
  // Reset to 0 and then counted below, so the event that brings the monkey into a scene is the
  // first of its visit.
  if (now.label != scene_) {
    scene_ = now.label;
    visit_ = 0;
  }
  ++visit_;
  ++playedIn_[scene_];
  // A scene is stuck when for a minute of game time nothing can be pressed and the root stands
  // on the same frame: a child can then only leave the game.
  if (!live.empty() || now.frame != stillFrame_) {
    // Either a live object or a new root frame restarts the clock. If the last such moment was at
    // 100000 ms, the scene counts as stuck from 160000 ms on.
    stillSince_ = now.time;
    stillFrame_ = now.frame;
  } else if (now.time - stillSince_ >= kStuckMs) {
    return fail("stuck: nothing to press for " +
                std::to_string(static_cast<int>(now.time - stillSince_)) + " ms in " + scene_);
  }
  // What a scene made live stays its own: once it has been left, nothing of it may be pressed.
  for (const LiveObject& object : live) {
    // The first scene an object is live in stays its owner for as long as it exists. The weak
    // pointer lets the game free the object even though it is remembered here.
    auto [at, fresh] = seen_.try_emplace(object.object.get(), Seen{object.object, scene_});
    // A new object can be given the address of a freed one. The expired pointer shows that, and
    // the entry passes to the new object instead of blaming it for the old one's scene.
    if (!fresh && at->second.object.expired()) at->second = {object.object, scene_};
    if (at->second.scene == scene_ || standsInEveryScene(object.path)) continue;
    return fail(object.path + " of " + at->second.scene + " is still live in " + scene_);
  }
  // Dead entries are dropped after each watch, so the map does not grow over a long run.
  for (auto at = seen_.begin(); at != seen_.end();)
    at = at->second.object.expired() ? seen_.erase(at) : std::next(at);
  return true;
}

bool Monkey::watchHandlers() {
  // A scene's stage-wide handlers are its own: in another scene they would play its rules on
  // presses meant for that one.
  rt::Stage& stage = game_.game().runtime().stage();
  for (const std::string_view label : kScenes) {
    // Relies on scene_ being current: with a stale label, the new scene's own handlers would be
    // reported as left behind.
    if (label == scene_) continue;
    const shell::SceneScript* script = game_.game().shell().scene(label);
    if (!script) continue;
    const shell::StageHandlerNames& names = script->terms().handlers;
    for (const auto& [type, name] : {std::pair{rt::events::press, names.press},
                                     {rt::events::release, names.release},
                                     {rt::events::move, names.move}})
      if (!name.empty() && stage.hasEventListener(type, name))
        return fail("the " + std::string(type) + " handler " + name + " of " + std::string(label) +
                    " still listens in " + scene_);
  }
  return true;
}

bool Monkey::fail(std::string what) {
  // Keeps the text for fault() and records a non-fatal failure, so the test carries on to print
  // its summary. Returning false lets each check end with a single return.
  fault_ = what;
  ADD_FAILURE() << "the monkey of seed " << seed_ << ", at event " << played_ << " in "
                << game_.scene() << ": " << what << "\nthe last events, oldest first:\n"
                << lastEvents();
  return false;
}

// --- chance ----------------------------------------------------------------------------------

void Monkey::note(std::string what) {
  // Longer heads are cut to fit. Events are noted before their input is sent, so one that crashes
  // the game is already in the list.
  char head[64];
  std::snprintf(head, sizeof head, "#%d t=%.0f %s: ", played_, game_.state().time,
                scene_.empty() ? "-" : scene_.c_str());
  events_.push_back(head + what);
  // The cap counts lines, not events: a language change alone can write two, so a failure may show
  // fewer events than lines.
  if (events_.size() > kEventsShown) events_.pop_front();
}

double Monkey::between(double low, double high) {
  return std::uniform_real_distribution<double>(low, high)(random_);
}

// From 0 to count - 1. A count of 0 gives 0 instead of an invalid range, so callers check for an
// empty list before they index with it.
int Monkey::pick(int count) {
  return std::uniform_int_distribution<int>(0, std::max(count, 1) - 1)(random_);
}

bool Monkey::chance(double p) {
  return std::bernoulli_distribution(p)(random_);
}

Place Monkey::anywhere() {
  // Braces fix the order of the draws, x before y, which function arguments would not; a seed
  // depends on it. Rounding down gives whole pixels from 0 to 1279 and from 0 to 719.
  return {std::floor(between(0, kScreenWidth)), std::floor(between(0, kScreenHeight))};
}

Place Monkey::inside(const Bounds& bounds) {
  // The boxes passed in are already cut to the screen, so the point lies on it too.
  return {between(bounds.left, bounds.right), between(bounds.top, bounds.bottom)};
}

std::optional<LiveObject> Monkey::anyLive(std::string_view named) {
  std::vector<LiveObject> all = liveObjects(game_);
  // The prefix also removes whatever sits inside the yes button. The name filter matches anywhere
  // in the path, so a control nested in another object is still found.
  std::erase_if(all, [&](const LiveObject& object) {
    return object.path.starts_with(leaveYes) ||
           (!named.empty() && object.path.find(named) == std::string::npos);
  });
  if (all.empty()) return std::nullopt;
  // The way back to the map: children find it, but not at every other tap.
  for (int tries = 0; tries < 3; ++tries) {
    LiveObject& chosen = all[pick(static_cast<int>(all.size()))];
    // The way back is accepted one time in ten on the first two tries and freely on the third, so
    // a list holding nothing else, as when travel() asks for it, still yields it.
    if (!chosen.path.starts_with("menuBut") || tries == 2 || chance(0.1)) return chosen;
  }
  return std::nullopt;
}

std::optional<LiveObject> Monkey::anyShown() {
  std::vector<LiveObject> all;
  const rt::Stage& stage = game_.game().runtime().stage();
  for (const auto& child : stage.children())
    collectShown(*child, all, stage);
  // Judged by the middle of the box, so something large that covers the yes button goes too if its
  // middle falls there.
  std::erase_if(all, [&](const LiveObject& object) { return inYes(object.bounds.middle()); });
  if (all.empty()) return std::nullopt;
  return all[pick(static_cast<int>(all.size()))];
}

std::optional<LiveObject> Monkey::anyNamedByScene() {
  const shell::SceneScript* script = game_.game().shell().scene(scene_);
  if (!script) return std::nullopt;
  // The paths are gathered once per scene and kept until another scene asks; the objects behind
  // them are looked up afresh at each call, as they come and go.
  if (named_.first != scene_) {
    named_ = {scene_, {}};
    for (const rt::ArtExpectation& need : script->artExpectations())
      if (need.symbol == "root" && !need.path.empty()) named_.second.push_back(need.path);
  }
  std::vector<LiveObject> there;
  rt::Stage& stage = game_.game().runtime().stage();
  for (const std::string& path : named_.second) {
    rt::DisplayObject* object = findByPath(stage, path);
    // Visibility is not asked for, because hidden drop zones are wanted here.
    if (!object || !object->onStage()) continue;
    if (const auto cut = onScreen(*object, 2))
      there.push_back({object->shared_from_this(), path, *cut});
  }
  std::erase_if(there, [&](const LiveObject& object) { return inYes(object.bounds.middle()); });
  if (there.empty()) return std::nullopt;
  return there[pick(static_cast<int>(there.size()))];
}

std::optional<LiveObject> Monkey::live(std::string_view path) {
  // Wants the whole path to match. Unnamed objects can share an ancestor's path, in which case the
  // first in display order is taken.
  for (LiveObject& object : liveObjects(game_))
    if (object.path == path) return std::move(object);
  return std::nullopt;
}

}  // namespace app::test
