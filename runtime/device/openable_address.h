#pragma once

#include <string_view>

namespace rt {

// Whether the game may open `url`: its scheme is http, https, market or itms-apps (in any
// case), something follows the scheme, and it holds no space or control character. This keeps
// out local files, scripts, and anything the opening program would read as an option.
bool openableAddress(std::string_view url);

// Checks `url` as openableAddress() does, logging "[runtime] device: refused to open URL" when
// it is refused.
bool acceptAddress(std::string_view url);

}  // namespace rt
