#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "runtime/device/url_opener.h"

namespace rt {

// The headless twin: checks addresses as the system opener does, and keeps the accepted ones
// for the test or the driver to look at in place of opening them.
class RecordingUrlOpener final : public UrlOpener {
 public:
  bool open(std::string_view url) override;

  // The accepted addresses, oldest first.
  const std::vector<std::string>& opened() const { return opened_; }

 private:
  std::vector<std::string> opened_;
};

}  // namespace rt
