#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace com::kalvoran {

// The cross-promotion server's answers, read field by field as the protocol types them. The
// server is outside the game: a field of another type, or one that is not there, is absent,
// and an answer that is not a JSON object is no answer.

// One of the maker's games on the more-games screen.
struct MoreGamesEntry {
  long long campaignId = 0;  // campaign_id; 0 when absent or not a whole number
  long long idGame = 0;      // id_game
  std::string title;
  std::string iconUrl;         // icon_url: the icon's full address
  std::string iconLastUpdate;  // icon_last_update: digits that change with the icon
  std::string marketUrl;       // market_url: opened on a tap
  long long priority = 0;
  long long featured = 0;   // not 0: the entry is new
  bool iconLoaded = false;  // icon_loaded, only a true counts
};

// The more-games list (the list answer, and `moreapps` of the auth answer).
struct MoreGamesList {
  std::optional<long long> total;
  // Absent when the answer has no array `games`; at most `total` entries are read.
  std::optional<std::vector<MoreGamesEntry>> games;
};

// One game of a banner set.
struct BannerGame {
  long long gameId = 0;  // game_id
  long long campaignId = 0;
  std::string icon;  // the icon's file name under the image base
  std::string marketUrl;
  std::string name;
};

// A banner set (the banner-set answer, and `banners` of the auth answer).
struct BannerSet {
  std::optional<long long> total;
  std::optional<std::vector<BannerGame>> games;
};

struct AuthAnswer {
  bool success = false;  // only a true counts
  long long masterId = 0;
  std::string imageH;  // image_h, image_v: the banner backgrounds' file names
  std::string imageV;
  std::optional<BannerSet> banners;
  std::optional<MoreGamesList> moreapps;
  std::optional<long long> bannerVersion;
  std::optional<long long> bannerAlign;
};

// Each reads a whole answer text; none when it is not a JSON object.
std::optional<AuthAnswer> readAuthAnswer(std::string_view text);
std::optional<MoreGamesList> readMoreGamesList(std::string_view text);
std::optional<BannerSet> readBannerSet(std::string_view text);
// One entry of a list, kept alone (the more-games cache); none when it is not a JSON object or
// either id is not a whole number.
std::optional<MoreGamesEntry> readMoreGamesEntry(std::string_view text);

// The entries as the client reports them: each campaign id, "_" and game id, joined by ",".
std::string moreGamesAppList(const std::vector<MoreGamesEntry>& games);

}  // namespace com::kalvoran
