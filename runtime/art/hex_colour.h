#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace rt {

// 0xRRGGBB from "#RRGGBB", in either case; none for anything else.
std::optional<std::uint32_t> parseHexColour(std::string_view text);

}  // namespace rt
