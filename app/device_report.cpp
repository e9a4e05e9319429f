/*
 * Builds one debug log line from the platform's device facts and a screen size that the caller
 * supplies.
 */
#include "app/device_report.h"

#include <cstdio>

#include "runtime/debug_log.h"

namespace app {

void reportDevice(const Platform& platform, double screenInches) {
  const auto& device = platform.device();
  char screen[32];
  // One decimal is kept, so 6.06 is logged as 6.1; a longer text would be cut to fit the buffer.
  std::snprintf(screen, sizeof screen, "%.1f", screenInches);
  rt::debugLog("[app] device: language " + platform.language() + ", made by " +
               device.manufacturer() + ", " + (device.isTablet() ? "tablet" : "phone") +
               ", screen " + screen + " in, " +
               (platform.deviceId().value() ? "with an id" : "without an id"));
}

}  // namespace app
