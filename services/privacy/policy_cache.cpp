/*
 * Reads and writes the one cached policy text, logging a file it cannot read and a text too long.
 */
#include "services/privacy/policy_cache.h"

#include "runtime/debug_log.h"
#include "runtime/storage/length_prefixed.h"

namespace privacy {

std::optional<std::string> PolicyCache::read() {
  // A missing file is normal before the first write, so it returns without the log line meant for
  // a broken one.
  if (!files_.exists(rt::DeviceFolder::AppStorage, kPath)) return std::nullopt;
  auto text = rt::readLengthPrefixed(files_, rt::DeviceFolder::AppStorage, kPath);
  if (!text) rt::debugLog("[privacy] the cached policy is unreadable; it waits for a new one");
  return text;
}

bool PolicyCache::write(std::string_view text) {
  if (text.size() > rt::kLongestLengthPrefixedText) {
    // Cutting it would cache half a page; the old cache stays instead.
    rt::debugLog("[privacy] the policy is " + std::to_string(text.size()) +
                 " bytes, too long to cache; shown only");
    return false;
  }
  return rt::writeLengthPrefixed(files_, rt::DeviceFolder::AppStorage, kPath, text);
}

}  // namespace privacy
