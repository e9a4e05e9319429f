#pragma once

#include <cstddef>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/driver/driver_options.h"

namespace rt {
class Renderer;
class Runtime;
}  // namespace rt

namespace app {

class DriverSession;

// Lets another program play the game as a child would, one JSON command per line in and one
// JSON answer per line out: tests, bots, benchmarks and the autoplay demo. Presses go through
// the pointer's real hit testing, time through the real clock, sounds through the real output,
// screenshots through the real renderer, so what they check is what a player gets.
//
// Every answer has "ok": true, or "ok": false with "error", a sentence saying what was wrong with
// the line; a bad line never stops the driver. Everything runs on the game's thread. Lines and
// answers are text here: reading and writing JSON is the session's, behind this header.
class Driver {
 public:
  // Lines longer than this are refused unread.
  static constexpr std::size_t kLongestLine = 1 << 20;
  // Lines whose arrays and objects nest deeper than this are refused: no command needs more,
  // and deeper values would be copied and compared at a cost of stack per level.
  static constexpr int kDeepestNesting = 64;

  // `runtime` and `renderer` must outlive it. While it lives, the debug log's lines are kept
  // for the `log` command, and still go where they went.
  Driver(rt::Runtime& runtime, rt::Renderer& renderer, DriverOptions options = {});
  ~Driver();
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
  bool waiting() const;

 private:
  std::unique_ptr<DriverSession> session_;
};

}  // namespace app
