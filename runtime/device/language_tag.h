#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace rt {

// The language tag of a locale name, as the game compares languages: "sv_SE.UTF-8@euro" and
// "sv-se" give "sv-SE", "de" gives "de". The code set and the modifier are dropped; a region
// that is not two letters or three digits is dropped too. None for "C", "POSIX", an empty name
// or one whose language is not two to eight letters.
std::optional<std::string> languageTag(std::string_view locale);

}  // namespace rt
