#pragma once

#include <cstddef>
#include <deque>
#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/driver/arguments.h"
#include "app/driver/driver_options.h"
#include "app/driver/json_values.h"
#include "app/driver/log_tap.h"
#include "runtime/render/renderer.h"
#include "runtime/runtime.h"

namespace app {

// Lets another program play the game as a child would, one JSON command per line in and one
// JSON answer per line out: tests, bots, benchmarks and the autoplay demo. Presses go through
// the pointer's real hit testing, time through the real clock, sounds through the real output,
// screenshots through the real renderer, so what they check is what a player gets.
//
// Every answer has "ok": true, or "ok": false with "error", a sentence saying what was wrong with
// the line; a bad line never stops the driver. Everything runs on the game's thread.
class Driver {
 public:
  // Lines longer than this are refused unread.
  static constexpr std::size_t kLongestLine = 1 << 20;

  // `runtime` and `renderer` must outlive it. While it lives, the debug log's lines are kept
  // for the `log` command, and still go where they went.
  Driver(rt::Runtime& runtime, rt::Renderer& renderer, DriverOptions options = {});
  Driver(const Driver&) = delete;
  Driver& operator=(const Driver&) = delete;

  // One command line in, its answer out: one JSON object without a newline. In real time,
  // advance and until cannot be answered at once and are refused: they go through submit().
  std::string answer(std::string_view line);
  // Headless: answers each line of `in` on `out`, flushed after each, until the input ends or
  // the game ends. Only answers are written to `out`.
  void run(std::istream& in, std::ostream& out);
  // Whether the game ends: quit was answered, or the game asked to exit (the back key).
  bool quitRequested() const;

  // Real time: queues a line that a reader collected; its answer comes from tick().
  void submit(std::string line);
  // Real time, once per turn of the window's loop, after the frames ran: answers the queued
  // lines whose turn has come, in order. An advance is answered once that much time has passed,
  // an until once its condition holds or its timeout has passed; the lines after it wait.
  std::vector<std::string> tick();
  // Real time: some line or command still waits for its answer.
  bool waiting() const { return wait_.has_value() || !queued_.empty(); }

 private:
  // What until waits for: the property of the object at a path to equal a value.
  struct Condition {
    std::string path;
    std::string prop;
    Json equals;
  };
  // A command of real time waiting for the clock.
  struct Wait {
    rt::TimePoint start{0};
    rt::TimePoint deadline{0};
    std::optional<Condition> until;
  };
  using Command = Json (Driver::*)(Arguments&);

  // The answer to one line; discarded when it waits for real time.
  Json respond(std::string_view line);
  Json perform(const Json& command);
  Command commandNamed(std::string_view name) const;

  Json state(Arguments& args);
  Json advance(Arguments& args);
  Json until(Arguments& args);
  Json get(Arguments& args);
  Json press(Arguments& args);
  Json move(Arguments& args);
  Json release(Arguments& args);
  Json key(Arguments& args);
  Json focus(Arguments& args);
  Json sounds(Arguments& args);
  Json log(Arguments& args);
  Json screenshot(Arguments& args);
  Json quit(Arguments& args);

  // Virtual time: runs what is due up to the next frame or `end`, whichever comes first.
  void step(rt::TimePoint end);
  bool met(const Condition& condition);
  Json untilAnswer(bool met, rt::TimePoint start);
  // The answer of a real-time wait that is over, or none while it is not.
  std::optional<Json> finishedWait();
  // Where a pointer command aims: the centre of the object at "path", or "x" and "y". None when
  // they are not given, or are wrong (the error is then kept).
  std::optional<rt::Point> aim(Arguments& args);
  Json targetAnswer(const rt::DisplayObject* target);

  rt::Runtime& runtime_;
  rt::Renderer& renderer_;
  DriverOptions options_;
  LogTap log_;
  bool quit_ = false;
  std::optional<Wait> wait_;
  std::deque<std::string> queued_;
};

}  // namespace app
