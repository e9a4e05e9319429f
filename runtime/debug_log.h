#pragma once

#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

// The debug log: diagnostics for developers, never shown to the player. One app-wide log;
// lines go to standard error unless a sink is set.
using LogSink = std::function<void(std::string_view line)>;

// Writes one line (without its newline).
void debugLog(std::string_view line);

// Sends the log's lines to `sink` (empty: standard error); returns the sink it replaces.
LogSink setLogSink(LogSink sink);

// Collects every line written while it lives, and restores the previous sink afterwards.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<std::string>& lines() const { return lines_; }
  // Whether some line contains `text`.
  bool contains(std::string_view text) const;

 private:
  std::vector<std::string> lines_;
  LogSink previous_;
};

// Logs that `where` failed; `what` is the exception's message, or null when it had none.
void logFailure(std::string_view where, const char* what);

// Runs `work`; an exception it throws is logged with `where` and goes no further, so that a
// failing handler, frame action or timer never stops the app.
template <class Work>
void runGuarded(std::string_view where, Work&& work) {
  try {
    work();
  } catch (const std::exception& error) {
    logFailure(where, error.what());
  } catch (...) {
    logFailure(where, nullptr);
  }
}

}  // namespace rt
