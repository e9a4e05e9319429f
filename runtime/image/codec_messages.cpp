/*
 * Collects what a codec reports about one picture and writes it to the debug log at the end; no
 * method lets an exception out, so a C library's callback can call warn.
 */
#include "runtime/image/codec_messages.h"

#include "runtime/debug_log.h"

namespace rt {

void CodecMessages::warn(std::string_view message) noexcept {
  try {
    if (warnings_.size() < kShownWarnings) {
      warnings_.emplace_back(message);
      return;
    }
  } catch (...) {
  }
  // Reached when the list is full or when storing threw, so a warning lost to lack of memory still
  // counts.
  ++unshownWarnings_;
}

void CodecMessages::fail(std::string_view reason) noexcept {
  if (failed_) return;
  // Set before the copy, which may throw: the picture stays failed even if its reason is lost.
  failed_ = true;
  try {
    failure_ = reason.empty() ? std::string_view("unknown error") : reason;
  } catch (...) {
  }
}

void CodecMessages::log(std::string_view action) const noexcept {
  try {
    const std::string prefix = "[runtime] image: ";
    if (failed_) {
      debugLog(prefix + "cannot " + std::string(action) + ": " + failure_);
      return;
    }
    const std::string warning = prefix + std::string(action) + " warning: ";
    for (const std::string& message : warnings_)
      debugLog(warning + message);
    if (unshownWarnings_ > 0) {
      debugLog(warning + std::to_string(unshownWarnings_) + " more not shown");
    }
  } catch (...) {
    // The log itself failed (no memory, or a throwing sink): the picture's fate stands.
  }
}

}  // namespace rt
