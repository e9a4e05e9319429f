#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "crosspromo/answers.h"
#include "runtime/image.h"

namespace com::kalvoran {

// One of the maker's games on the more-games screen, as the model keeps it: what the server
// sent, whether its icon is on the disk, and its download attempts.
struct GameInfo {
  std::shared_ptr<const rt::Image> icon_bmp;  // the decoded icon, in memory only
  bool icon_loaded = false;                   // the icon is on the disk (or being read)
  int icon_load_try = 0;                      // download attempts so far
  int icon_load_timer = 0;                    // frames until the next attempt
  long long campaign_id = 0;
  long long id_game = 0;
  std::string title;
  std::string icon_url;
  std::string icon_last_update;
  std::string market_url;
  long long featured = 0;  // not 0: the row shows the "new" mark
  long long priority = 0;

  // "campaign_id_id_game": the entry's key, and its cache folder "campaign_id/id_game".
  std::string key() const;
  std::string folder() const;

  // As the server sent it; `icon_loaded` only as it said true.
  static GameInfo fromEntry(const MoreGamesEntry& entry);
  // As the cache keeps it; none for a text that is no JSON object or lacks its two ids.
  static std::optional<GameInfo> fromCache(std::string_view json);
  // The JSON object the cache keeps ("info.jsn"), with `icon_loaded` true.
  std::string toCache() const;
};

// Whether the icon version `a` is newer than `b`: their digits compared from the first, a
// character that is no digit or a place past the end of `b` counting as 0.
bool isNewVersion(std::string_view a, std::string_view b);

}  // namespace com::kalvoran
