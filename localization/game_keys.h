#pragma once

#include <span>
#include <string_view>

namespace localization {

// The 84 keys that every game translation text holds, one line each, in this order. Three of
// them (IDS_TR_WALLPAPER_SAVED, IDS_TR_NEW, IDS_TR_INSTALL) are kept for the translators and
// read by nothing in the game.
std::span<const std::string_view> gameKeys();

}  // namespace localization
