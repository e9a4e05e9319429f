/*
 * Passes log lines to one process-wide sink, or to standard error when the sink is empty.
 * LogCapture swaps its own sink in and puts the old one back when destroyed, so nested captures
 * must end in reverse order.
 */
#include "runtime/debug_log.h"

#include <cstdio>

namespace rt {
namespace {

LogSink& currentSink() {
  // Made on first use, so logging works even during static initialization.
  static LogSink sink;
  return sink;
}

}  // namespace

void debugLog(std::string_view line) {
  if (const LogSink& sink = currentSink()) {
    sink(line);
  } else {
    // A string_view need not end in NUL, so the length is passed explicitly.
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
  }
}

LogSink setLogSink(LogSink sink) {
  LogSink previous = std::move(currentSink());
  currentSink() = std::move(sink);
  return previous;
}

LogCapture::LogCapture()
    : previous_(setLogSink([this](std::string_view line) { lines_.emplace_back(line); })) {}

LogCapture::~LogCapture() {
  setLogSink(std::move(previous_));
}

bool LogCapture::contains(std::string_view text) const {
  for (const std::string& line : lines_) {
    if (line.find(text) != std::string::npos) return true;
  }
  return false;
}

void logFailure(std::string_view where, const char* what) {
  std::string line = "[runtime] " + std::string(where) + " failed";
  line += what ? std::string(": ") + what : std::string(" with an unknown error");
  debugLog(line);
}

}  // namespace rt
