#pragma once

#include <array>
#include <span>
#include <string_view>

namespace com::kalvoran::localization {

// The three keys of every cross-promotion translation text, in their order.
inline constexpr std::array<std::string_view, 3> crosspromoKeyList{"IDS_TR_MORE_GAMES",
                                                                   "IDS_TR_NEW", "IDS_TR_INSTALL"};

inline std::span<const std::string_view> crosspromoKeys() {
  return crosspromoKeyList;
}

}  // namespace com::kalvoran::localization
