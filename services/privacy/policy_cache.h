#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "runtime/storage/files.h"

namespace privacy {

// The last policy text received, kept as a length-prefixed file in the app storage so that
// the panel has it at once on the next start.
class PolicyCache {
 public:
  static constexpr std::string_view kPath = "vexo/privacy.ptx";

  // `files` must outlive it.
  explicit PolicyCache(rt::Files& files) : files_(files) {}

  // The cached text; none when there is none or the file is broken (logged), which leaves it
  // to be rewritten by the next good text.
  std::optional<std::string> read();
  // Replaces the cached text, crash-safe; false (logged) for a text the form cannot hold (over
  // 65535 bytes or not UTF-8) or a failed write, and then the old file stays.
  bool write(std::string_view text);

 private:
  rt::Files& files_;
};

}  // namespace privacy
