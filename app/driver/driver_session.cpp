/*
 * Turns command lines into actions on the running game and JSON answers. A line goes through
 * respond(), which parses it, then perform(), which finds the handler by name and lets an argument
 * error replace its reply. In virtual time advance and until step the clock themselves and answer
 * at once. In real time they may leave a Wait in wait_ and return a discarded value, and tick()
 * then holds the queue until finishedWait() has the answer. The window's loop must therefore keep
 * calling tick() for such waits to end.
 */
#include "app/driver/driver_session.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <utility>

#include "app/driver/driver.h"
#include "app/driver/game_state.h"
#include "app/driver/object_path.h"
#include "app/driver/object_report.h"
#include "app/driver/screenshot.h"
#include "app/driver/sound_report.h"
#include "runtime/debug_log.h"

namespace app {
namespace {

// A move of more steps than this is a typo, and would hold the game for long.
constexpr int kMostSteps = 10000;

// The fields are merged over "ok", so a field of that name would overwrite it.
Json okWith(Json fields = Json::object()) {
  Json answer = {{"ok", true}};
  answer.update(fields);
  return answer;
}

Json failure(std::string sentence) {
  return {{"ok", false}, {"error", std::move(sentence)}};
}

// Durations count thousandths of a millisecond: 16.6667 ms is rounded to 16667.
rt::Duration fromMs(double ms) {
  return rt::Duration(std::llround(ms * 1000));
}

double toMs(rt::Duration span) {
  return static_cast<double>(span.count()) / 1000;
}

std::string inQuotes(std::string_view text) {
  return "\"" + std::string(text) + "\"";
}

}  // namespace

DriverSession::DriverSession(rt::Runtime& runtime, rt::Renderer& renderer, DriverOptions options)
    : runtime_(runtime), renderer_(renderer), options_(std::move(options)) {
  // One missing size replaces both, so a given width is not combined with the stage's height.
  if (options_.screenWidth <= 0 || options_.screenHeight <= 0) {
    options_.screenWidth = runtime_.stage().stageWidth();
    options_.screenHeight = runtime_.stage().stageHeight();
  }
}

std::string DriverSession::answer(std::string_view line) {
  Json reply = respond(line);
  // The handler has just stored a wait that only tick() can finish. It is cleared, or tick() would
  // later answer a line that was refused here.
  if (reply.is_discarded()) {
    wait_.reset();
    reply = failure("advance and until wait for real time here: the window's loop takes them");
  }
  return oneLine(reply);
}

bool DriverSession::quitRequested() const {
  return quit_ || runtime_.app().exitRequested();
}

void DriverSession::submit(std::string line) {
  queued_.push_back(std::move(line));
}

// Works through the queue until a wait is unfinished, the queue is empty or the game ends. With an
// advance of 1000 ms and a state queued, the first call stores the wait and stops; the call that
// finds the second passed returns both answers, the advance's first.
std::vector<std::string> DriverSession::tick() {
  std::vector<std::string> answers;
  while (!quitRequested()) {
    if (wait_) {
      std::optional<Json> done = finishedWait();
      if (!done) break;
      wait_.reset();
      answers.push_back(oneLine(*done));
      continue;
    }
    if (queued_.empty()) break;
    // Moved out before pop_front() destroys the element, since respond() only views the text.
    const std::string line = std::move(queued_.front());
    queued_.pop_front();
    const Json reply = respond(line);
    // A discarded reply means that a wait was stored; the next pass of this loop looks at it.
    if (!reply.is_discarded()) answers.push_back(oneLine(reply));
  }
  return answers;
}

Json DriverSession::respond(std::string_view line) {
  if (line.empty()) return failure("empty line");
  if (line.size() > Driver::kLongestLine)
    return failure("the line is longer than 1 MiB (" + std::to_string(Driver::kLongestLine) +
                   " bytes) and was not read");
  bool tooDeep = false;
  // Values below the deepest level are dropped as they are read, so a deep line costs no
  // more than its length.
  const auto shallow = [&tooDeep](int depth, Json::parse_event_t event, Json&) {
    // The outermost value opens at depth 0, so 64 nested levels pass and the 65th sets tooDeep.
    const bool opens =
        event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start;
    if (opens && depth >= Driver::kDeepestNesting) tooDeep = true;
    return !tooDeep;
  };
  // The last argument turns parse exceptions off: broken JSON comes back as a discarded value.
  const Json command = Json::parse(line, shallow, false);
  // Tested before the other checks: past the limit the outermost value is dropped too, and they
  // would give the wrong reason.
  if (tooDeep)
    return failure("the line nests arrays and objects deeper than " +
                   std::to_string(Driver::kDeepestNesting) + " levels and was not read");
  if (command.is_discarded()) return failure("the line is not JSON");
  if (!command.is_object()) return failure("the line is not a JSON object");
  // An exception from a handler becomes a failed answer, so the line still gets its reply and the
  // driver goes on.
  try {
    return perform(command);
  } catch (const std::exception& error) {
    return failure(std::string("the command failed inside the driver: ") + error.what());
  } catch (...) {
    return failure("the command failed inside the driver");
  }
}

Json DriverSession::perform(const Json& command) {
  const auto name = command.find("cmd");
  if (name == command.end()) return failure("the line has no \"cmd\"");
  if (!name->is_string()) return failure("\"cmd\" must be a string, the command's name");
  const Command handler = commandNamed(name->get_ref<const std::string&>());
  if (!handler)
    return failure("unknown command " + inQuotes(name->get_ref<const std::string&>()) +
                   ": the commands are state, advance, until, get, press, move, release, key, "
                   "focus, sounds, log, screenshot, saved and quit");
  Arguments args(command);
  // The handler has to run before failed() is read. One that stops on a bad argument returns an
  // empty value, and the sentence kept in args takes its place.
  Json reply = (this->*handler)(args);
  return args.failed() ? failure(args.error()) : reply;
}

DriverSession::Command DriverSession::commandNamed(std::string_view name) const {
  // The size is written by hand: a new command needs its row and a higher count, since a row too
  // many does not compile.
  static constexpr std::array<std::pair<std::string_view, Command>, 17> kCommands = {{
      {"state", &DriverSession::state},
      {"advance", &DriverSession::advance},
      {"until", &DriverSession::until},
      {"get", &DriverSession::get},
      {"press", &DriverSession::press},
      {"move", &DriverSession::move},
      {"release", &DriverSession::release},
      {"key", &DriverSession::key},
      {"focus", &DriverSession::focus},
      {"sounds", &DriverSession::sounds},
      {"log", &DriverSession::log},
      {"screenshot", &DriverSession::screenshot},
      {"saved", &DriverSession::saved},
      {"network", &DriverSession::network},
      {"moreGames", &DriverSession::moreGames},
      {"opened", &DriverSession::opened},
      {"quit", &DriverSession::quit},
  }};
  for (const auto& [known, handler] : kCommands) {
    if (known == name) return handler;
  }
  return nullptr;
}

Json DriverSession::state(Arguments&) {
  return okWith(gameState(runtime_));
}

Json DriverSession::advance(Arguments& args) {
  const auto ms = args.milliseconds("ms");
  if (!ms) return {};
  const rt::TimePoint end = runtime_.clock().now() + fromMs(*ms);
  if (options_.realTime) {
    // An advance of 0 ms is over already and needs no wait.
    if (runtime_.clock().now() >= end) return state(args);
    wait_ = Wait{runtime_.clock().now(), end, std::nullopt};
    // Only a signal to tick() and answer(); it is not written out as an answer.
    return Json(Json::value_t::discarded);
  }
  // Each step ends at the next frame or at the end, whichever is first. With frames 40 ms apart,
  // 100 ms asked for on a frame takes three steps, to 40, 80 and 100.
  while (runtime_.clock().now() < end)
    step(end);
  return state(args);
}

Json DriverSession::until(Arguments& args) {
  const auto path = args.text("path");
  const auto prop = args.text("prop");
  const Json* equals = args.value("equals");
  const auto timeout = args.milliseconds("timeout");
  // Past this check the three optionals and the pointer all hold something, so they can be
  // dereferenced below. An "equals" of null passes, as it is a value like the others.
  if (args.failed()) return {};
  // Refused at once, because a misspelt property would otherwise use up the whole timeout without
  // a match.
  if (!isReportField(*prop)) {
    args.fail(inQuotes(*prop) + " is not a property that get tells");
    return {};
  }
  Condition condition{*path, *prop, *equals};
  const rt::TimePoint start = runtime_.clock().now();
  const rt::TimePoint deadline = start + fromMs(*timeout);
  // Tested before time moves, so a condition that already holds is answered without waiting.
  bool done = met(condition);
  // A timeout of 0 stores no wait. The loop below does not run either, and the answer tells what
  // the test above found.
  if (options_.realTime && !done && start < deadline) {
    wait_ = Wait{start, deadline, std::move(condition)};
    return Json(Json::value_t::discarded);
  }
  while (!done && runtime_.clock().now() < deadline) {
    step(deadline);
    // Looked at once per step, so a value that comes and goes within one step is not seen.
    done = met(condition);
  }
  return untilAnswer(done, start);
}

Json DriverSession::get(Arguments& args) {
  const auto path = args.text("path");
  if (!path) return {};
  return okWith(reportAt(runtime_.stage(), *path));
}

Json DriverSession::press(Arguments& args) {
  const auto point = aim(args);
  if (!point) {
    // aim() keeps no error when no target was given at all, so that case gets its sentence here.
    if (!args.failed()) args.fail("press needs \"path\", or \"x\" and \"y\"");
    return {};
  }
  rt::Pointer& pointer = runtime_.pointer();
  pointer.moveTo(*point);
  // The object the press goes to, named before its handlers can move it.
  const Json target = targetAnswer(&runtime_.stage().pointerTarget(pointer.position()));
  pointer.press();
  return target;
}

Json DriverSession::move(Arguments& args) {
  const auto point = aim(args);
  const auto steps = args.count("steps", 1, kMostSteps);
  if (!point && !args.failed()) args.fail("move needs \"path\", or \"x\" and \"y\"");
  if (args.failed()) return {};
  rt::Pointer& pointer = runtime_.pointer();
  // A copy of the starting point, because the pointer's own position changes with each step.
  const rt::Point from = pointer.position();
  // The steps are evenly spaced: from x 0 to x 100 in 4 steps, the pointer visits 25, 50, 75 and
  // 100.
  for (int i = 1; i <= *steps; ++i) {
    const double share = static_cast<double>(i) / *steps;
    // The last step takes the point itself, so that rounding in the share cannot leave the pointer
    // beside it.
    pointer.moveTo(i == *steps ? *point
                               : rt::Point{from.x + (point->x - from.x) * share,
                                           from.y + (point->y - from.y) * share});
  }
  return targetAnswer(pointer.over().get());
}

Json DriverSession::release(Arguments& args) {
  const auto point = aim(args);
  // Only wrong arguments stop a release; with no target given, it happens where the pointer
  // already is.
  if (args.failed()) return {};
  rt::Pointer& pointer = runtime_.pointer();
  if (point) pointer.moveTo(*point);
  // Looked up before the release, whose handlers may change what lies under the pointer.
  const Json target = targetAnswer(&runtime_.stage().pointerTarget(pointer.position()));
  pointer.release();
  return target;
}

Json DriverSession::key(Arguments& args) {
  static constexpr std::array<std::pair<std::string_view, rt::Key>, 4> kKeys = {{
      {"back", rt::Key::Back},
      {"menu", rt::Key::Menu},
      {"search", rt::Key::Search},
      {"other", rt::Key::Other},
  }};
  const auto name = args.text("key");
  if (!name) return {};
  for (const auto& [known, key] : kKeys) {
    if (known == *name) {
      runtime_.app().pressKey(key);
      return okWith();
    }
  }
  args.fail("\"key\" must be back, menu, search or other, not " + inQuotes(*name));
  return {};
}

Json DriverSession::focus(Arguments& args) {
  const auto active = args.flag("active");
  if (!active) return {};
  if (*active) {
    runtime_.app().activate();
  } else {
    runtime_.app().deactivate();
  }
  return okWith();
}

Json DriverSession::sounds(Arguments&) {
  return okWith(soundReport(options_.sound, options_.slots));
}

Json DriverSession::log(Arguments&) {
  return okWith({{"lines", log_.take()}});
}

Json DriverSession::screenshot(Arguments& args) {
  const auto file = args.fileName("file");
  if (!file) return {};
  const rt::IoStatus written = writeScreenshot(renderer_, runtime_.stage(), options_.screenWidth,
                                               options_.screenHeight, *file);
  if (!written.ok()) {
    args.fail("cannot write the screenshot: " + written.message());
    return {};
  }
  return okWith({{"file", *file}});
}

Json DriverSession::saved(Arguments&) {
  const auto file = options_.pictures ? options_.pictures->lastSaved() : std::nullopt;
  // Null both when the game keeps no pictures and when lastSaved() has none to tell.
  return okWith({{"file", file ? Json(file->string()) : Json(nullptr)}});
}

Json DriverSession::network(Arguments&) {
  // This failure can be the reply itself: no argument was read, so perform() finds no error in
  // args to replace it.
  if (!options_.networkChange)
    return failure("this game's network is the device's own; it changes only by itself");
  options_.networkChange();
  return okWith();
}

Json DriverSession::moreGames(Arguments&) {
  if (!options_.moreGames) return failure("this game has no more-games screen");
  options_.moreGames();
  return okWith();
}

Json DriverSession::opened(Arguments&) {
  Json addresses = Json::array();
  // A game that records no addresses answers with an empty list, not with an error.
  if (options_.opened)
    for (const auto& address : options_.opened())
      addresses.push_back(address);
  return okWith({{"addresses", addresses}});
}

Json DriverSession::quit(Arguments&) {
  // Set before exit(), so the driver ends even if the game's handlers throw. Lines still queued
  // then stay unanswered, since tick() stops once quitRequested() is true.
  quit_ = true;
  // The game hears "exiting" as on a device, and may keep what it must.
  runtime_.app().exit();
  return okWith();
}

void DriverSession::step(rt::TimePoint end) {
  // Polled before the frame runs, so that what arrives here is there for it.
  if (options_.poll) rt::runGuarded("driver: polling between frames", options_.poll);
  // frames() + 1 is the next frame; the minimum keeps a step from passing an end that falls
  // between two frames.
  runtime_.runUntil(std::min(end, runtime_.frameTime(runtime_.frames() + 1)));
}

bool DriverSession::met(const Condition& condition) {
  const Json report = reportAt(runtime_.stage(), condition.path);
  // A property that the report lacks counts as not met rather than as an error, so until goes on
  // waiting. Numbers compare by value: 1 equals 1.0.
  const auto found = report.find(condition.prop);
  return found != report.end() && *found == condition.equals;
}

Json DriverSession::untilAnswer(bool met, rt::TimePoint start) {
  Json answer = okWith({{"met", met}, {"waited", number(toMs(runtime_.clock().now() - start))}});
  answer.update(gameState(runtime_));
  return answer;
}

// Call it only while wait_ is set, as tick() does.
std::optional<Json> DriverSession::finishedWait() {
  const rt::TimePoint now = runtime_.clock().now();
  if (wait_->until) {
    const bool done = met(*wait_->until);
    // The condition was tested first, so one that comes true on the turn the deadline passes still
    // answers "met": true.
    if (!done && now < wait_->deadline) return std::nullopt;
    return untilAnswer(done, wait_->start);
  }
  if (now < wait_->deadline) return std::nullopt;
  return okWith(gameState(runtime_));
}

// Has three outcomes: a point, none with an error kept in args, or none without an error when no
// target was given. press and move turn the last into an error, while release accepts it.
std::optional<rt::Point> DriverSession::aim(Arguments& args) {
  // One coordinate alone is enough to count, so that number() reports the other as missing.
  const bool byPlace = args.has("x") || args.has("y");
  if (args.has("path")) {
    if (byPlace) {
      args.fail("give \"path\", or \"x\" and \"y\", not both");
      return std::nullopt;
    }
    const auto path = args.text("path");
    if (!path) return std::nullopt;
    const rt::DisplayObject* object = findByPath(runtime_.stage(), *path);
    if (!object) {
      args.fail("nothing is at path " + inQuotes(*path));
      return std::nullopt;
    }
    if (object->stage() != &runtime_.stage()) {
      args.fail(inQuotes(*path) + " is not on the stage");
      return std::nullopt;
    }
    const auto bounds = object->bounds();
    if (!bounds) {
      args.fail(inQuotes(*path) + " draws nothing, so it has no centre to aim at");
      return std::nullopt;
    }
    // Hit testing decides what a press here reaches, which can be another object lying over this
    // one; the "target" of the answer tells which.
    return bounds->centre();
  }
  if (!byPlace) return std::nullopt;
  const auto x = args.number("x");
  const auto y = args.number("y");
  if (!x || !y) return std::nullopt;
  return rt::Point{*x, *y};
}

Json DriverSession::targetAnswer(const rt::DisplayObject* target) {
  // The target is null when there is no object or when pathOf() finds no path to it.
  const auto path = target ? pathOf(runtime_.stage(), *target) : std::nullopt;
  return okWith({{"target", path ? Json(*path) : Json(nullptr)}});
}

}  // namespace app
