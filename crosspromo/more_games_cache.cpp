/*
 * Stores the more-games list and its entries as small files under one root, chosen at
 * construction. The list file is named after the game key and holds entry keys joined by commas;
 * each key leads to a campaign/game folder with the entry's info and its icon. Those folders don't
 * carry the game key, so lists of different keys in one root share them. Whatever is missing or
 * broken reads as absent, which leaves the caller to fetch it anew.
 */
#include "crosspromo/more_games_cache.h"

#include <charconv>

#include "runtime/debug_log.h"
#include "runtime/device/printable.h"
#include "runtime/storage/length_prefixed.h"

namespace com::kalvoran {

namespace {

// A whole number, written as the cache writes one (no sign but a minus, no leading zero).
bool isWholeNumber(std::string_view text) {
  long long value = 0;
  const auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Printing the value back refuses other spellings of a number: "007" would come back as "7" and
  // "-0" as "0". What passes is digits with at most a minus, so a key from the disk can't bring a
  // slash or dots into a path.
  return problem == std::errc() && end == text.data() + text.size() &&
         std::to_string(value) == text;
}

}  // namespace

MoreGamesCache::MoreGamesCache(rt::Files& files, std::string gameKey)
    : files_(files), gameKey_(std::move(gameKey)) {
  // The empty file is a probe: if Documents can't be written, the whole cache lives in AppStorage
  // for this object's life.
  externalWrite_ =
      files_.write(rt::DeviceFolder::Documents, std::string(DIRECTORY) + "/support.tss", "");
  root_ = externalWrite_ ? rt::DeviceFolder::Documents : rt::DeviceFolder::AppStorage;
}

std::string MoreGamesCache::inCache(std::string_view path) const {
  return std::string(DIRECTORY) + "/" + std::string(path);
}

// Cuts at the first underscore: "12_345" becomes "12/345", while "1_2_3" is refused because "2_3"
// is no whole number.
std::optional<std::string> MoreGamesCache::folderOf(std::string_view key) {
  const auto cut = key.find('_');
  if (cut == std::string_view::npos) return std::nullopt;
  const auto campaign = key.substr(0, cut);
  const auto game = key.substr(cut + 1);
  if (!isWholeNumber(campaign) || !isWholeNumber(game)) return std::nullopt;
  return std::string(campaign) + "/" + std::string(game);
}

std::vector<std::string> MoreGamesCache::readList() {
  const auto text = rt::readLengthPrefixed(files_, root_, inCache("list_" + gameKey_ + ".jsn"));
  std::vector<std::string> keys;
  // Without this, an empty text would yield one empty key instead of none.
  if (!text || text->empty()) return keys;
  std::size_t start = 0;
  while (true) {
    const auto end = text->find(',', start);
    // At the last key end is npos, and substr cuts the oversized count to the rest of the text.
    keys.push_back(text->substr(start, end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return keys;
}

void MoreGamesCache::writeList(const std::vector<std::string>& keys) {
  // Joined by position: an empty key (a broken list read back) keeps its place.
  std::string text;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (i > 0) text += ',';
    text += keys[i];
  }
  rt::writeLengthPrefixed(files_, root_, inCache("list_" + gameKey_ + ".jsn"), text);
}

std::optional<GameInfo> MoreGamesCache::readInfo(std::string_view key) {
  const auto folder = folderOf(key);
  if (!folder) {
    rt::debugLog("[crosspromo] more games: the cached list names \"" + rt::printable(key) +
                 "\", which is no entry; left out");
    return std::nullopt;
  }
  const auto text = rt::readLengthPrefixed(files_, root_, inCache(*folder + "/info.jsn"));
  if (!text) return std::nullopt;
  auto entry = GameInfo::fromCache(*text);
  // The entry must name the key it was found under, since later reads and writes build their paths
  // from the entry itself.
  if (!entry || entry->key() != key) {
    rt::debugLog("[crosspromo] more games: the cached entry " + *folder +
                 " is broken; left out until the next list");
    return std::nullopt;
  }
  return entry;
}

void MoreGamesCache::writeInfo(const GameInfo& entry) {
  rt::writeLengthPrefixed(files_, root_, inCache(entry.folder() + "/info.jsn"), entry.toCache());
}

std::optional<std::string> MoreGamesCache::readIcon(const GameInfo& entry) {
  auto bytes = files_.read(root_, inCache(entry.folder() + "/ico.ibm"));
  // An empty file counts as no icon, so the caller downloads it again.
  if (!bytes || bytes->empty()) return std::nullopt;
  return bytes;
}

void MoreGamesCache::writeIcon(const GameInfo& entry, std::string_view png) {
  files_.write(root_, inCache(entry.folder() + "/ico.ibm"), png);
}

}  // namespace com::kalvoran
