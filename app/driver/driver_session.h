#pragma once

#include <deque>
#include <optional>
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

// What the Driver does behind its door: reads each command line as JSON, runs the command on the
// game and writes the answer. Kept out of the driver's header so that what includes the driver
// does not compile the JSON library.
class DriverSession {
 public:
  // `runtime` and `renderer` must outlive it; the debug log is tapped while it lives.
  DriverSession(rt::Runtime& runtime, rt::Renderer& renderer, DriverOptions options);
  DriverSession(const DriverSession&) = delete;
  DriverSession& operator=(const DriverSession&) = delete;

  // As Driver::answer.
  std::string answer(std::string_view line);
  // As Driver::quitRequested.
  bool quitRequested() const;
  // As Driver::submit.
  void submit(std::string line);
  // As Driver::tick.
  std::vector<std::string> tick();
  // As Driver::waiting.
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
  using Command = Json (DriverSession::*)(Arguments&);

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
  Json saved(Arguments& args);
  Json network(Arguments& args);
  Json moreGames(Arguments& args);
  Json opened(Arguments& args);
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
