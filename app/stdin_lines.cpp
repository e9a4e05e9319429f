/*
 * Hands typed lines from a detached reader thread to the game thread through a mutex-guarded
 * queue, so collecting them never waits for input.
 */
#include "app/stdin_lines.h"

#include <iostream>
#include <thread>

#include "app/driver/driver.h"
#include "app/driver/line_reader.h"

namespace app {

StdinLines::StdinLines() : queue_(std::make_shared<Queue>()) {
  std::thread([queue = queue_] {
    std::string line;
    while (readLine(std::cin, line, Driver::kLongestLine + 1)) {
      const std::lock_guard lock(queue->mutex);
      queue->lines.push_back(line);
    }
    const std::lock_guard lock(queue->mutex);
    queue->ended = true;
  }).detach();
}

std::vector<std::string> StdinLines::take() {
  const std::lock_guard lock(queue_->mutex);
  std::vector<std::string> lines(queue_->lines.begin(), queue_->lines.end());
  queue_->lines.clear();
  return lines;
}

// Can be true while lines still wait in the queue, so take once more after seeing it.
bool StdinLines::ended() const {
  const std::lock_guard lock(queue_->mutex);
  return queue_->ended;
}

}  // namespace app
