#include "crosspromo/game_info.h"

#include <nlohmann/json.hpp>

namespace com::kalvoran {

namespace {

int digitAt(std::string_view text, std::size_t at) {
  return at < text.size() && text[at] >= '0' && text[at] <= '9' ? text[at] - '0' : 0;
}

}  // namespace

std::string GameInfo::key() const {
  return std::to_string(campaign_id) + "_" + std::to_string(id_game);
}

std::string GameInfo::folder() const {
  return std::to_string(campaign_id) + "/" + std::to_string(id_game);
}

GameInfo GameInfo::fromEntry(const MoreGamesEntry& entry) {
  GameInfo info;
  info.icon_loaded = entry.iconLoaded;
  info.campaign_id = entry.campaignId;
  info.id_game = entry.idGame;
  info.title = entry.title;
  info.icon_url = entry.iconUrl;
  info.icon_last_update = entry.iconLastUpdate;
  info.market_url = entry.marketUrl;
  info.featured = entry.featured;
  info.priority = entry.priority;
  return info;
}

std::optional<GameInfo> GameInfo::fromCache(std::string_view json) {
  // The cache keeps an entry in the form of the server's list: one reader for both.
  const auto entry = readMoreGamesEntry(json);
  if (!entry) return std::nullopt;
  return fromEntry(*entry);
}

std::string GameInfo::toCache() const {
  return nlohmann::json{{"campaign_id", campaign_id},
                        {"id_game", id_game},
                        {"title", title},
                        {"icon_url", icon_url},
                        {"icon_last_update", icon_last_update},
                        {"market_url", market_url},
                        {"priority", priority},
                        {"featured", featured},
                        {"icon_loaded", true}}
      .dump();
}

bool isNewVersion(std::string_view a, std::string_view b) {
  for (std::size_t i = 0; i < a.size(); ++i) {
    const int mine = digitAt(a, i);
    const int theirs = digitAt(b, i);
    if (mine != theirs) return mine > theirs;
  }
  return false;
}

}  // namespace com::kalvoran
