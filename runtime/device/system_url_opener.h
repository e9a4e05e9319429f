#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/device/url_opener.h"

namespace rt {

// Opens accepted addresses with the desktop's opener, xdg-open, started without a shell: the
// address reaches it as one argument, exactly as given. The game never waits for it; finished
// openers are reaped without blocking at each open() and at reapFinished().
class SystemUrlOpener final : public UrlOpener {
 public:
  // `program` is looked up on PATH unless it holds a slash (tests give their own).
  explicit SystemUrlOpener(std::string program = "xdg-open");
  // Reaps the openers that are done; ones still running are left to finish on their own.
  ~SystemUrlOpener() override;
  SystemUrlOpener(const SystemUrlOpener&) = delete;
  SystemUrlOpener& operator=(const SystemUrlOpener&) = delete;

  // Refuses (and logs) an address openableAddress() does not accept; logs a program that cannot
  // be started. True when the opener was started.
  bool open(std::string_view url) override;

  // Reaps the openers that have finished; never blocks.
  void reapFinished();
  // Openers started and not yet reaped.
  std::size_t running() const { return children_.size(); }

 private:
  std::string program_;
  std::vector<pid_t> children_;
};

}  // namespace rt
