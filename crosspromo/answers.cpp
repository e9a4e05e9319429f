/*
 * Turns the text of a JSON answer into typed structs, and a list of games back into a string of
 * ids. A reader first parses the text to an object, then picks fields through small helpers that
 * treat a missing field and one of the wrong type alike. A bad field therefore falls back to its
 * default or stays absent while the rest of the answer is kept. The auth answer nests the same
 * list and banner set that have readers of their own, so both routes share one builder for each.
 * Nothing here keeps state or throws on malformed JSON.
 */
#include "crosspromo/answers.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace com::kalvoran {

namespace {

using Json = nlohmann::json;

// A whole number: a JSON integer, or a number without a fraction within range.
std::optional<long long> whole(const Json& object, const char* name) {
  const auto found = object.find(name);
  if (found == object.end()) return std::nullopt;
  if (found->is_number_integer()) {
    // The parser stores non-negative integers as unsigned. One above the signed maximum, such as
    // 9223372036854775808, would turn negative in the conversion below, so it counts as absent.
    if (found->is_number_unsigned() &&
        found->get<unsigned long long>() >
            static_cast<unsigned long long>(std::numeric_limits<long long>::max()))
      return std::nullopt;
    return found->get<long long>();
  }
  if (found->is_number_float()) {
    const double value = found->get<double>();
    // The limit lies just under 2^53, up to which a double holds whole numbers exactly. So 12.0
    // reads as 12, while 12.5 and 1e16 are absent.
    if (std::isfinite(value) && std::trunc(value) == value && std::abs(value) < 9e15)
      return static_cast<long long>(value);
  }
  return std::nullopt;
}

std::string text(const Json& object, const char* name) {
  const auto found = object.find(name);
  return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// A 1 or the string "true" gives false, as does a missing field.
bool yes(const Json& object, const char* name) {
  const auto found = object.find(name);
  return found != object.end() && found->is_boolean() && found->get<bool>();
}

// The result points into `object`, so it must not outlive it. `is` is the type test the field has
// to pass.
const Json* member(const Json& object, const char* name, bool (Json::*is)() const noexcept) {
  const auto found = object.find(name);
  return found != object.end() && ((*found).*is)() ? &*found : nullptr;
}

// The entries of `games` that are objects, at most `total` of them.
template <typename Entry, typename Read>
std::optional<std::vector<Entry>> entries(const Json& answer, std::optional<long long> total,
                                          Read read) {
  const Json* games = member(answer, "games", &Json::is_array);
  // No array is told apart from an empty one: the first gives no list, the second a list without
  // entries.
  if (!games) return std::nullopt;
  std::vector<Entry> read_;
  for (const Json& game : *games) {
    // The limit counts entries kept, not array positions. With a total of 2, an array of object,
    // number, object, object yields the first and second objects. A total of 0 or less yields an
    // empty list, and no total means no limit.
    if (total && static_cast<long long>(read_.size()) >= *total) break;
    if (game.is_object()) read_.push_back(read(game));
  }
  return read_;
}

MoreGamesEntry moreGamesEntryOf(const Json& game) {
  return MoreGamesEntry{.campaignId = whole(game, "campaign_id").value_or(0),
                        .idGame = whole(game, "id_game").value_or(0),
                        .title = text(game, "title"),
                        .iconUrl = text(game, "icon_url"),
                        .iconLastUpdate = text(game, "icon_last_update"),
                        .marketUrl = text(game, "market_url"),
                        .priority = whole(game, "priority").value_or(0),
                        .featured = whole(game, "featured").value_or(0),
                        .iconLoaded = yes(game, "icon_loaded")};
}

MoreGamesList moreGamesListOf(const Json& answer) {
  MoreGamesList list;
  list.total = whole(answer, "total");
  list.games = entries<MoreGamesEntry>(answer, list.total, moreGamesEntryOf);
  return list;
}

BannerSet bannerSetOf(const Json& answer) {
  BannerSet set;
  set.total = whole(answer, "total");
  set.games = entries<BannerGame>(answer, set.total, [](const Json& game) {
    return BannerGame{.gameId = whole(game, "game_id").value_or(0),
                      .campaignId = whole(game, "campaign_id").value_or(0),
                      .icon = text(game, "icon"),
                      .marketUrl = text(game, "market_url"),
                      .name = text(game, "name")};
  });
  return set;
}

std::optional<Json> objectOf(std::string_view text) {
  // The last argument turns exceptions off: malformed text comes back as a discarded value, tested
  // below.
  Json parsed = Json::parse(text, nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object()) return std::nullopt;
  return parsed;
}

}  // namespace

std::optional<AuthAnswer> readAuthAnswer(std::string_view answerText) {
  const auto answer = objectOf(answerText);
  if (!answer) return std::nullopt;
  AuthAnswer auth;
  auth.success = yes(*answer, "success");
  auth.masterId = whole(*answer, "master_id").value_or(0);
  auth.imageH = text(*answer, "image_h");
  auth.imageV = text(*answer, "image_v");
  // A `banners` or `moreapps` that is not an object stays absent without failing the whole answer.
  if (const Json* banners = member(*answer, "banners", &Json::is_object))
    auth.banners = bannerSetOf(*banners);
  if (const Json* moreapps = member(*answer, "moreapps", &Json::is_object))
    auth.moreapps = moreGamesListOf(*moreapps);
  auth.bannerVersion = whole(*answer, "banner_version");
  auth.bannerAlign = whole(*answer, "banner_align");
  return auth;
}

std::optional<MoreGamesList> readMoreGamesList(std::string_view answerText) {
  const auto answer = objectOf(answerText);
  if (!answer) return std::nullopt;
  return moreGamesListOf(*answer);
}

std::optional<BannerSet> readBannerSet(std::string_view answerText) {
  const auto answer = objectOf(answerText);
  if (!answer) return std::nullopt;
  return bannerSetOf(*answer);
}

std::optional<MoreGamesEntry> readMoreGamesEntry(std::string_view entryText) {
  const auto entry = objectOf(entryText);
  // Both ids are tested here because the builder would turn a missing one into 0. An id given as 0
  // passes.
  if (!entry || !whole(*entry, "campaign_id") || !whole(*entry, "id_game")) return std::nullopt;
  return moreGamesEntryOf(*entry);
}

std::string moreGamesAppList(const std::vector<MoreGamesEntry>& games) {
  std::string list;
  for (const auto& game : games) {
    // Campaign 12 with games 7 and 9 gives "12_7,12_9"; an empty list gives an empty string.
    if (!list.empty()) list += ',';
    list += std::to_string(game.campaignId) + "_" + std::to_string(game.idGame);
  }
  return list;
}

}  // namespace com::kalvoran
