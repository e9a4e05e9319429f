#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "runtime/storage/files.h"
#include "runtime/storage/local_stores.h"

namespace com::kalvoran {

// The list of the maker's games installed on this device, by their game keys. Every game of the
// maker adds its own key, and keeps the list where the others read it too: a file
// "kalvoraninstalledList/installedGames.str" (a length-prefixed text) in the app's storage, in
// the documents folder and in the home folder (those two only when the documents folder can be
// written), and the field "list" of the store "kalvoraninstalledList". Made once per run; the
// list does not change afterwards.
class StorageInstalledGames {
 public:
  static constexpr std::string_view DIRECTORY = "kalvoraninstalledList";
  static constexpr std::string_view FILE_NAME = "installedGames.str";
  static constexpr int DIR_APP = 0;
  static constexpr int DIR_DOC = 1;
  static constexpr int DIR_USER = 2;

  // Tests the documents folder, merges the four places (the app's file, the documents file,
  // the home file, the store; each source's keys last to first, parts under 3 characters
  // dropped, each key once) and, when `gameKey` is new, adds it and saves the list to every
  // place. `files` and `stores` must outlive it.
  StorageInstalledGames(rt::Files& files, rt::LocalStores& stores, std::string_view gameKey);

  // The keys joined by ",".
  std::string istalledGames() const;
  // Whether the documents folder could be written.
  bool externalWrite() const { return externalWrite_; }

 private:
  void load();
  void merge(std::string_view text);
  void save();

  rt::Files& files_;
  rt::LocalStores& stores_;
  bool externalWrite_ = false;
  std::vector<std::string> istalledGames_;
};

}  // namespace com::kalvoran
