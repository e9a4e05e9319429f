/*
 * Forwards the driver's calls to the DriverSession it owns, and adds the headless loop that reads
 * a line, answers it and goes on until the input or the game ends.
 */
#include "app/driver/driver.h"

#include <istream>
#include <ostream>
#include <utility>

#include "app/driver/driver_session.h"
#include "app/driver/line_reader.h"

namespace app {

Driver::Driver(rt::Runtime& runtime, rt::Renderer& renderer, DriverOptions options)
    : session_(std::make_unique<DriverSession>(runtime, renderer, std::move(options))) {}

// Defined here, where DriverSession is a complete type, because the unique_ptr has to delete it.
Driver::~Driver() = default;

std::string Driver::answer(std::string_view line) {
  return session_->answer(line);
}

void Driver::run(std::istream& in, std::ostream& out) {
  std::string line;
  // One byte more than the longest line, so that a longer one is seen and refused.
  while (!quitRequested() && readLine(in, line, kLongestLine + 1)) {
    out << answer(line) << '\n';
    // The other program may wait for this answer before it sends its next line, so it cannot stay
    // in the buffer.
    out.flush();
  }
}

bool Driver::quitRequested() const {
  return session_->quitRequested();
}

void Driver::submit(std::string line) {
  session_->submit(std::move(line));
}

std::vector<std::string> Driver::tick() {
  return session_->tick();
}

bool Driver::waiting() const {
  return session_->waiting();
}

}  // namespace app
