#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "crosspromo/game_info.h"
#include "runtime/storage/files.h"

namespace com::kalvoran {

// The more-games screen's cache on the device, in the folder "kalvoranmoreApps" of the documents
// folder (the app's own storage where the documents cannot be written): the list of the game
// "list_KEY.jsn" (the entries' keys in display order), and for each entry "CAMPAIGN/GAME/
// info.jsn" (its JSON) and "CAMPAIGN/GAME/ico.ibm" (its icon, PNG). The two texts are
// length-prefixed. Every write is crash-safe: a file is old or new, never torn.
//
// The cache is read from the disk, so it is checked as an answer would be: an entry's folder
// comes only from its two whole-number ids, and a missing, torn or foreign file is that entry
// missing, logged, and mended by the next good list.
class MoreGamesCache {
 public:
  static constexpr std::string_view DIRECTORY = "kalvoranmoreApps";

  // Tests the documents folder ("support.tss"). `files` must outlive it.
  MoreGamesCache(rt::Files& files, std::string gameKey);

  // Whether the documents folder holds the cache.
  bool externalWrite() const { return externalWrite_; }

  // The keys of the list file, in order; empty when there is none.
  std::vector<std::string> readList();
  void writeList(const std::vector<std::string>& keys);
  // The entry of `key` ("12_34"); none when its folder or file is missing or broken.
  std::optional<GameInfo> readInfo(std::string_view key);
  void writeInfo(const GameInfo& entry);
  // The icon's bytes; none when missing or empty.
  std::optional<std::string> readIcon(const GameInfo& entry);
  void writeIcon(const GameInfo& entry, std::string_view png);

  // "12/34" for the key "12_34"; none unless both parts are whole numbers.
  static std::optional<std::string> folderOf(std::string_view key);

 private:
  std::string inCache(std::string_view path) const;

  rt::Files& files_;
  std::string gameKey_;
  bool externalWrite_ = false;
  rt::DeviceFolder root_ = rt::DeviceFolder::AppStorage;
};

}  // namespace com::kalvoran
