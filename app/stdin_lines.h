#pragma once

#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace app {

// Lines of standard input gathered while the window's loop runs: a reader thread of its own
// waits on the input and only ever touches this queue; the game thread takes what has come.
class StdinLines {
 public:
  StdinLines();
  // The lines that came since the last take, in order.
  std::vector<std::string> take();
  // Whether the input has ended.
  bool ended() const;

 private:
  struct Queue {
    mutable std::mutex mutex;
    std::deque<std::string> lines;
    bool ended = false;
  };
  // Shared with the reader, which may outlive this object: it stays blocked on the input.
  std::shared_ptr<Queue> queue_;
};

}  // namespace app
