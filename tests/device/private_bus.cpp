/*
 * Runs a dbus-daemon for one test, apart from the user's session bus. The constructor writes a
 * configuration into a temporary folder, starts the daemon and blocks until it prints its address;
 * on failure the address stays empty and problem_ tells why. stop ends the daemon and may be
 * called before the destructor, which calls it again.
 */
#include "tests/device/private_bus.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

extern char** environ;

namespace rt::test {
namespace {

// The socket is created inside `folder`, and the open policy lets a test own whatever name it
// needs, the portal's included.
std::string configFor(const std::filesystem::path& folder) {
  return "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
         " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
         "<busconfig>\n"
         "  <type>session</type>\n"
         "  <listen>unix:dir=" +
         folder.string() +
         "</listen>\n"
         "  <auth>EXTERNAL</auth>\n"
         "  <policy context=\"default\">\n"
         "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
         "    <allow eavesdrop=\"true\"/>\n"
         "    <allow own=\"*\"/>\n"
         "  </policy>\n"
         "</busconfig>\n";
}

}  // namespace

PrivateBus::PrivateBus() {
  const std::filesystem::path config = folder_.write("bus.conf", configFor(folder_.path()));
  int out[2];
  if (::pipe2(out, O_CLOEXEC) != 0) {
    problem_ = std::string("no pipe: ") + std::strerror(errno);
    return;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The copy on standard output stays open in the daemon, while both original pipe ends close on
  // exec.
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  std::string configArgument = "--config-file=" + config.string();
  std::vector<char*> argv = {const_cast<char*>("dbus-daemon"),     configArgument.data(),
                             const_cast<char*>("--print-address"), const_cast<char*>("--nofork"),
                             const_cast<char*>("--nopidfile"),     nullptr};
  const int spawned = posix_spawnp(&pid_, "dbus-daemon", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);
  // posix_spawnp returns the error number and does not set errno. After a failure pid_ holds
  // nothing usable, so it is reset to keep stop from signalling it.
  if (spawned != 0) {
    pid_ = -1;
    problem_ = std::string("cannot start dbus-daemon: ") + std::strerror(spawned);
    ::close(out[0]);
    return;
  }
  // The daemon prints its address once it listens, or ends.
  std::string line;
  // The parent's write end is closed by now, so a daemon that dies early ends the loop with an
  // empty line.
  char c;
  while (::read(out[0], &c, 1) == 1 && c != '\n')
    line += c;
  ::close(out[0]);
  if (line.empty()) {
    problem_ = "dbus-daemon ended without telling its address";
    stop();
    return;
  }
  address_ = line;
}

PrivateBus::~PrivateBus() {
  stop();
}

void PrivateBus::stop() {
  if (pid_ < 0) return;
  ::kill(pid_, SIGTERM);
  int status = 0;
  // Waits until the daemon is gone, trying again if a signal interrupts, so no zombie process
  // stays behind.
  while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
  }
  // Makes a second stop do nothing; the old number could by then belong to another process.
  pid_ = -1;
}

}  // namespace rt::test
