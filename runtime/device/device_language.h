#pragma once

#include <string>
#include <string_view>

#include "runtime/device/locale_variables.h"

namespace rt {

// The device's language setting as a language tag such as "sv-SE", read as a Linux program
// reads it: the first usable entry of LANGUAGE, else LC_ALL, else LC_MESSAGES, else LANG;
// "C", "POSIX" and empty values are passed over. Nothing usable gives "en-US".
//
// `override` (the game's --lang) wins when it names a language; one that does not is logged
// and the environment decides.
std::string deviceLanguage(const LocaleVariables& variables, std::string_view override = {});

}  // namespace rt
