#pragma once

#include <sys/types.h>

#include <string>

#include "tests/support/temp_folder.h"

namespace rt::test {

// A D-Bus bus of the test's own: a dbus-daemon started with a configuration of its own in a
// temporary folder (a session bus that lets anyone own any name), so that the test talks real
// D-Bus without the user's session. Stopped when it goes.
class PrivateBus {
 public:
  // Starts the daemon and waits until it tells its address.
  PrivateBus();
  ~PrivateBus();
  PrivateBus(const PrivateBus&) = delete;
  PrivateBus& operator=(const PrivateBus&) = delete;

  // Its address; empty when it could not start, and then problem() says why.
  const std::string& address() const { return address_; }
  const std::string& problem() const { return problem_; }
  // Ends the daemon now, as when the desktop session ends.
  void stop();

 private:
  TempFolder folder_;
  pid_t pid_ = -1;
  std::string address_;
  std::string problem_;
};

}  // namespace rt::test
