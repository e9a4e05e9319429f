#pragma once

#include <string>

namespace rt {

// The environment variables a Linux program reads its language from, in the order it reads
// them. Unset and empty are the same here. Tests fill in their own.
struct LocaleVariables {
  std::string language;    // LANGUAGE: a colon-separated list of preferences
  std::string lcAll;       // LC_ALL
  std::string lcMessages;  // LC_MESSAGES
  std::string lang;        // LANG

  // This process's own values.
  static LocaleVariables fromProcess();
};

}  // namespace rt
