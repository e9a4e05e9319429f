#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace rt {

// Why `url` may not be fetched: "unsupported address" for any scheme but http and https (a
// file:// or ftp:// address never reaches the disk or the network), "malformed address" for
// one that does not parse or names no host. None when it may be fetched.
std::optional<std::string> addressProblem(std::string_view url);

}  // namespace rt
