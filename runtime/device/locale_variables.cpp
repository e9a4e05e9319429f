/*
 * Copies the four language variables out of the process environment as they stand at the call.
 */
#include "runtime/device/locale_variables.h"

#include <cstdlib>

namespace rt {
namespace {

std::string variable(const char* name) {
  const char* value = std::getenv(name);
  // An unset name gives null, which std::string must not be built from.
  return value ? std::string(value) : std::string();
}

}  // namespace

LocaleVariables LocaleVariables::fromProcess() {
  return {.language = variable("LANGUAGE"),
          .lcAll = variable("LC_ALL"),
          .lcMessages = variable("LC_MESSAGES"),
          .lang = variable("LANG")};
}

}  // namespace rt
