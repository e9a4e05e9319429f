#pragma once

#include <string>
#include <string_view>

namespace rt {

// `text` with every byte that is not valid UTF-8, and every NUL, replaced by U+FFFD, so that
// pango, which refuses such text, always gets something it shows.
std::string validUtf8(std::string_view text);

}  // namespace rt
