#include "app/device_report.h"

#include <cstdio>

#include "runtime/debug_log.h"
#include "runtime/device/device_info.h"
#include "runtime/device/device_language.h"

namespace app {

void reportDevice(const Options& options, double screenInches) {
  const rt::DeviceInfo info({.manufacturer = options.manufacturer});
  char screen[32];
  std::snprintf(screen, sizeof screen, "%.1f", screenInches);
  rt::debugLog("[app] device: language " +
               rt::deviceLanguage(rt::LocaleVariables::fromProcess(), options.lang) + ", made by " +
               info.manufacturer() + ", " + (info.isTablet() ? "tablet" : "phone") + ", screen " +
               screen + " in");
}

}  // namespace app
