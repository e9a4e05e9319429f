#pragma once

#include <set>
#include <string>

#include "runtime/debug_log.h"

namespace rt {

// Logs each distinct line once, so that a sound the game asks for on every tap reports its
// problem once rather than flooding the log.
class OnceLog {
 public:
  // Logs `line` unless it was logged before; returns whether it was.
  bool log(const std::string& line) {
    if (!logged_.insert(line).second) return false;
    debugLog(line);
    return true;
  }

 private:
  std::set<std::string> logged_;
};

}  // namespace rt
