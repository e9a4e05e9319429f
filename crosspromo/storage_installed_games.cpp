/*
 * Gathers a list of keys from several storage places and writes it back when the current key is
 * new. The constructor fixes the order: probe the documents folder, load, then save only if a key
 * was added. load() passes each source through merge(), so the first source to name a key decides
 * its place, and a source that yields no text adds nothing.
 */
#include "crosspromo/storage_installed_games.h"

#include <algorithm>
#include <cstddef>

#include "runtime/debug_log.h"
#include "runtime/storage/length_prefixed.h"

namespace com::kalvoran {

namespace {

constexpr std::string_view listField = "list";
constexpr std::size_t shortestKey = 3;

std::string listPath() {
  return std::string(StorageInstalledGames::DIRECTORY) + "/" +
         std::string(StorageInstalledGames::FILE_NAME);
}

// Characters, not bytes: a key of three accented letters is as long as one of three plain ones.
std::size_t characters(std::string_view text) {
  // In UTF-8 the bytes after a character's first have the form 10xxxxxx, so only the others are
  // counted.
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

}  // namespace

StorageInstalledGames::StorageInstalledGames(rt::Files& files, rt::LocalStores& stores,
                                             std::string_view gameKey)
    : files_(files), stores_(stores) {
  externalWrite_ =
      files_.write(rt::DeviceFolder::Documents, std::string(DIRECTORY) + "/support.tss", "");
  if (!externalWrite_) {
    rt::debugLog(
        "[crosspromo] the documents folder cannot be written: the installed games are kept in "
        "the app's storage only");
  }
  load();
  // The key needs at least three characters and no comma, or the next load() would not find it
  // whole and it would be added again.
  if (std::find(istalledGames_.begin(), istalledGames_.end(), gameKey) == istalledGames_.end()) {
    istalledGames_.emplace_back(gameKey);
    save();
  }
}

std::string StorageInstalledGames::istalledGames() const {
  std::string joined;
  for (const auto& key : istalledGames_) {
    if (!joined.empty()) joined += ',';
    joined += key;
  }
  return joined;
}

void StorageInstalledGames::load() {
  istalledGames_.clear();
  const auto file = [this](rt::DeviceFolder folder) {
    return rt::readLengthPrefixed(files_, folder, listPath()).value_or("");
  };
  merge(file(rt::DeviceFolder::AppStorage));
  if (externalWrite_) {
    merge(file(rt::DeviceFolder::Documents));
    merge(file(rt::DeviceFolder::Home));
  }
  merge(stores_.get(DIRECTORY, listField).value_or(""));
}

void StorageInstalledGames::merge(std::string_view text) {
  if (text.empty()) return;
  std::vector<std::string_view> parts;
  for (std::size_t start = 0;;) {
    const std::size_t comma = text.find(',', start);
    // For the last part comma is npos, and substr() cuts the length at the end of the text.
    parts.push_back(text.substr(start, comma - start));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  // For example, "aaa,bbb" gives bbb, aaa; if the next source holds "ccc,aaa", only ccc is added,
  // at the end.
  for (auto part = parts.rbegin(); part != parts.rend(); ++part) {
    if (characters(*part) >= shortestKey &&
        std::find(istalledGames_.begin(), istalledGames_.end(), *part) == istalledGames_.end())
      istalledGames_.emplace_back(*part);
  }
}

void StorageInstalledGames::save() {
  // Each place is written whole or not at all (Files::write); a place that fails keeps its old
  // list, which the next game of the maker merges again.
  const std::string joined = istalledGames();
  rt::writeLengthPrefixed(files_, rt::DeviceFolder::AppStorage, listPath(), joined);
  if (externalWrite_) {
    rt::writeLengthPrefixed(files_, rt::DeviceFolder::Documents, listPath(), joined);
    rt::writeLengthPrefixed(files_, rt::DeviceFolder::Home, listPath(), joined);
  }
  stores_.set(DIRECTORY, listField, joined);
}

}  // namespace com::kalvoran
