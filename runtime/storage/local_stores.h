#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/storage/file_io.h"
#include "runtime/storage/key_value_store.h"

namespace rt {

// The game's key-value stores on this device, by name ("localization", "KalVoran_data"), each
// one file "NAME.json" in one folder (DeviceFolders::stores()). A store is read on first use and
// kept. Names become file names, so only letters, digits, '_', '-' and '.' (not first) are
// allowed, at most 200 of them; any other name is refused with a log line and never reaches the
// disk.
class LocalStores {
 public:
  // `io` must outlive it; `folder` is made on the first write.
  LocalStores(FileIo& io, std::filesystem::path folder);
  LocalStores(const LocalStores&) = delete;
  LocalStores& operator=(const LocalStores&) = delete;

  // The store called `name`; null (logged) for a refused name. Lives as long as this.
  KeyValueStore* store(std::string_view name);

  // A field of a store; none when it is not set or the name is refused.
  std::optional<std::string> get(std::string_view store, std::string_view field);
  // As KeyValueStore::set; false for a refused name.
  bool set(std::string_view store, std::string_view field, std::string_view text);
  // As KeyValueStore::remove; false for a refused name.
  bool remove(std::string_view store, std::string_view field);
  // As KeyValueStore::change: several fields in one write; false for a refused name.
  bool change(std::string_view store, const KeyValueStore::Fields& set,
              std::span<const std::string_view> removed = {});

  // Whether `name` may name a store.
  static bool isValidName(std::string_view name);

 private:
  FileIo& io_;
  std::filesystem::path folder_;
  std::map<std::string, std::unique_ptr<KeyValueStore>, std::less<>> stores_;
};

}  // namespace rt
