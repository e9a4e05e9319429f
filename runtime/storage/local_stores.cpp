/*
 * Hands out one KeyValueStore per name, made on first use and kept in stores_, and passes get,
 * set, remove and change on to it. A refused name gives a null store, which those calls turn into
 * none or false. Sharing one object per name matters because two over the same file would each
 * hold their own fields and overwrite each other's changes.
 */
#include "runtime/storage/local_stores.h"

#include "runtime/debug_log.h"

namespace rt {
namespace {

constexpr size_t kLongestName = 200;

bool isNameCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '-' || c == '.';
}

}  // namespace

LocalStores::LocalStores(FileIo& io, std::filesystem::path folder)
    : io_(io), folder_(std::move(folder)) {}

bool LocalStores::isValidName(std::string_view name) {
  // With '/' not allowed either, a name cannot lead out of the folder; refusing a leading '.' also
  // rules out ".." and names of the form ".NAME.tmp".
  if (name.empty() || name.size() > kLongestName || name.front() == '.') return false;
  for (char c : name) {
    if (!isNameCharacter(c)) return false;
  }
  return true;
}

KeyValueStore* LocalStores::store(std::string_view name) {
  // Only checked names get into stores_, so a name found there needs no second check.
  if (auto found = stores_.find(name); found != stores_.end()) return found->second.get();
  if (!isValidName(name)) {
    debugLog("[runtime] storage: store name \"" + std::string(name.substr(0, kLongestName)) +
             "\" refused: only letters, digits, '_', '-' and '.' (not first) are allowed, at "
             "most 200");
    return nullptr;
  }
  auto made = std::make_unique<KeyValueStore>(io_, std::string(name),
                                              folder_ / (std::string(name) + ".json"));
  // The map holds the store through a pointer, so the address returned stays the same as more
  // stores are added.
  return stores_.emplace(std::string(name), std::move(made)).first->second.get();
}

std::optional<std::string> LocalStores::get(std::string_view store, std::string_view field) {
  KeyValueStore* found = this->store(store);
  return found ? found->get(field) : std::nullopt;
}

bool LocalStores::set(std::string_view store, std::string_view field, std::string_view text) {
  KeyValueStore* found = this->store(store);
  return found && found->set(field, text);
}

bool LocalStores::remove(std::string_view store, std::string_view field) {
  KeyValueStore* found = this->store(store);
  return found && found->remove(field);
}

bool LocalStores::change(std::string_view store, const KeyValueStore::Fields& set,
                         std::span<const std::string_view> removed) {
  KeyValueStore* found = this->store(store);
  return found && found->change(set, removed);
}

}  // namespace rt
