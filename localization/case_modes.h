#pragma once

#include <string>
#include <string_view>

namespace localization {

// How a localizer writes a text's letters.
inline constexpr std::string_view CASE_UP = "caseUp";    // all upper case
inline constexpr std::string_view CASE_LOW = "caseLow";  // all lower case
inline constexpr std::string_view CASE_NO = "caseNo";    // unchanged (any other too)
inline constexpr std::string_view CASE_UP_FIRST_ALL = "caseUpFirstAll";  // every word capitalised
inline constexpr std::string_view CASE_UP_FIRST = "caseUpFirst";  // the first word capitalised

// Every character in upper or lower case by its own simple mapping, in any script and whatever
// the process's locale, so that a label reads the same on every device.
std::string upperCased(std::string_view text);
std::string lowerCased(std::string_view text);

// The game's rule: the capitals of the first-word modes are only the letters a to z that begin
// the text or follow whitespace; letters of other scripts stay as they are.
std::string gameCase(std::string_view text, std::string_view mode);
// The cross-promotion screens' rule: the first-word modes capitalise any character that begins
// the text or follows a space, in any script.
std::string crosspromoCase(std::string_view text, std::string_view mode);

}  // namespace localization
