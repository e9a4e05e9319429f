#pragma once

#include <string>
#include <string_view>

namespace rt {

// `text` fit for one log line: control characters and backslashes are written as \n, \t or
// \xNN, so a hostile address cannot forge or split lines of the log.
std::string printable(std::string_view text);

}  // namespace rt
