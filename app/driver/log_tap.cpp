/*
 * Puts itself in as the debug log's sink, stores a copy of each line in a bounded queue and passes
 * the line on. keep() fills the queue and counts what it drops; take() empties both under the same
 * mutex.
 */
#include "app/driver/log_tap.h"

#include <cstdio>

namespace app {

LogTap::LogTap() : previous_(rt::setLogSink([this](std::string_view line) { keep(line); })) {}

LogTap::~LogTap() {
  rt::setLogSink(std::move(previous_));
}

void LogTap::keep(std::string_view line) {
  {
    std::lock_guard lock(mutex_);
    if (lines_.size() == kMostLines) {
      lines_.pop_front();
      ++dropped_;
    }
    lines_.emplace_back(line);
  }
  // Passed on after the lock is released, so a slow sink does not hold up take().
  if (previous_) {
    previous_(line);
  } else {
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
  }
}

std::vector<std::string> LogTap::take() {
  std::lock_guard lock(mutex_);
  std::vector<std::string> taken;
  // One place more than the kept lines, for the notice about dropped ones.
  taken.reserve(lines_.size() + 1);
  if (dropped_ > 0)
    taken.push_back("[driver] " + std::to_string(dropped_) +
                    " earlier log lines gave way: none was read for too long");
  taken.insert(taken.end(), std::make_move_iterator(lines_.begin()),
               std::make_move_iterator(lines_.end()));
  lines_.clear();
  dropped_ = 0;
  return taken;
}

}  // namespace app
