#pragma once

#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "runtime/debug_log.h"

namespace app {

// Keeps the debug log's lines for the `log` command while they still go where they went before
// (standard error, unless some sink was set). Installed while it lives; the sink it replaced is
// restored when it goes.
class LogTap {
 public:
  // Lines kept between two takes; older ones give way, counted, so a long run without `log`
  // cannot fill the memory.
  static constexpr std::size_t kMostLines = 10000;

  LogTap();
  ~LogTap();
  LogTap(const LogTap&) = delete;
  LogTap& operator=(const LogTap&) = delete;

  // The lines written since the last take, oldest first, exactly as written; a line saying how
  // many gave way comes first when some did.
  std::vector<std::string> take();

 private:
  void keep(std::string_view line);

  // A library may log from a thread of its own.
  std::mutex mutex_;
  std::deque<std::string> lines_;
  std::size_t dropped_ = 0;
  rt::LogSink previous_;
};

}  // namespace app
