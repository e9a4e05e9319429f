#include "runtime/device/system_url_opener.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>
#include <utility>

#include "runtime/debug_log.h"
#include "runtime/device/openable_address.h"
#include "runtime/device/printable.h"

namespace rt {
namespace {

// How the opener starts: its standard input on /dev/null (it must not take the game's), no
// blocked signals, and SIGPIPE back to its default should the game ignore it.
class SpawnSetup {
 public:
  SpawnSetup() {
    posix_spawn_file_actions_init(&actions_);
    posix_spawnattr_init(&attributes_);
    posix_spawn_file_actions_addopen(&actions_, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes_, &none);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes_, &defaults);
    posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  }
  ~SpawnSetup() {
    posix_spawnattr_destroy(&attributes_);
    posix_spawn_file_actions_destroy(&actions_);
  }
  SpawnSetup(const SpawnSetup&) = delete;
  SpawnSetup& operator=(const SpawnSetup&) = delete;

  const posix_spawn_file_actions_t* actions() const { return &actions_; }
  const posix_spawnattr_t* attributes() const { return &attributes_; }

 private:
  posix_spawn_file_actions_t actions_;
  posix_spawnattr_t attributes_;
};

}  // namespace

SystemUrlOpener::SystemUrlOpener(std::string program) : program_(std::move(program)) {}

SystemUrlOpener::~SystemUrlOpener() {
  reapFinished();
}

bool SystemUrlOpener::open(std::string_view url) {
  reapFinished();
  if (!acceptAddress(url)) return false;

  std::string address(url);
  char* argv[] = {program_.data(), address.data(), nullptr};
  const SpawnSetup setup;
  pid_t child = 0;
  const int error =
      posix_spawnp(&child, program_.c_str(), setup.actions(), setup.attributes(), argv, environ);
  if (error != 0) {
    debugLog("[runtime] device: could not start " + printable(program_) + " to open " +
             printable(url) + ": " + std::strerror(error));
    return false;
  }
  children_.push_back(child);
  return true;
}

void SystemUrlOpener::reapFinished() {
  std::erase_if(children_, [this](pid_t child) {
    int status = 0;
    pid_t result = 0;
    do {
      result = waitpid(child, &status, WNOHANG);
    } while (result < 0 && errno == EINTR);
    // A failing opener (no browser, no store app) is worth a line to the developer.
    if (result == child && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) {
      debugLog("[runtime] device: " + printable(program_) + " failed with status " +
               std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status)));
    }
    // Done, or no longer ours to wait for (ECHILD): either way it is gone.
    return result != 0;
  });
}

}  // namespace rt
