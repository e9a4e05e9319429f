#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "runtime/storage/file_io.h"

namespace rt {

// One named store of text fields on the device ("localization" with its field "loc"), kept as
// one JSON object in one file. Every change is on the disk when the call returns, written so that
// a crash leaves the store as it was before the change or after it, never torn.
//
// A file that cannot be read (broken JSON, not an object of texts, a disk error) counts as an
// empty store and is logged once; it stays on the disk as it is until the game sets or removes a
// value, so that reading never destroys the only copy.
class KeyValueStore {
 public:
  using Fields = std::map<std::string, std::string, std::less<>>;

  // Reads the store `name` from `file` (none there: empty); `io` must outlive it.
  KeyValueStore(FileIo& io, std::string name, std::filesystem::path file);
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;

  const std::string& name() const { return name_; }
  // The field's text; none when it is not set.
  std::optional<std::string> get(std::string_view field) const;
  // Every field, by name.
  const Fields& fields() const { return fields_; }

  // Sets the field and writes the store. A text that is not valid UTF-8 is refused (logged,
  // false, nothing changes). When the write fails (a full disk) it is logged and false: the value
  // stays set here, the file stays the old one, and the next change writes it again.
  bool set(std::string_view field, std::string_view text);
  // Removes the field and writes the store; a field that is not there changes nothing. False
  // as for set.
  bool remove(std::string_view field);
  // Sets every field of `set` and removes every one of `removed` in one write, so that a crash
  // leaves the whole change or none of it: what belongs together is never torn. Refused as set
  // is when a name or text is not valid UTF-8, and then nothing changes; false as for set.
  bool change(const Fields& set, std::span<const std::string_view> removed = {});

 private:
  void load();
  bool save();

  FileIo& io_;
  std::string name_;
  std::filesystem::path file_;
  Fields fields_;
  bool folderMade_ = false;
  bool diskBehind_ = false;  // a change is not on the disk yet (a write failed)
};

}  // namespace rt
