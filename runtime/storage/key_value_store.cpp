/*
 * Keeps a store's fields in memory and rewrites the whole file when they change. The constructor
 * loads the file once; from then on get answers from fields_, while set, remove and change alter
 * fields_ first and then call save, which replaces the file. diskBehind_ links these calls: a
 * failed save leaves it set, so that the next change writes even if it alters nothing itself.
 */
#include "runtime/storage/key_value_store.h"

#include <nlohmann/json.hpp>

#include "runtime/debug_log.h"
#include "runtime/storage/atomic_file.h"
#include "runtime/utf8.h"

namespace rt {
namespace {

using Json = nlohmann::json;

void logStore(const std::string& name, std::string_view what) {
  debugLog("[runtime] storage: store " + name + " " + std::string(what));
}

// The fields in `bytes`, or why they cannot be had.
std::optional<KeyValueStore::Fields> parseFields(const std::string& bytes, std::string& reason) {
  try {
    const Json json = Json::parse(bytes);
    if (!json.is_object()) {
      reason = "it is not a JSON object";
      return std::nullopt;
    }
    KeyValueStore::Fields fields;
    for (const auto& [field, value] : json.items()) {
      // One value that is not a string refuses the whole file: {"a": "x", "b": 1} gives no fields
      // at all, not just "a".
      if (!value.is_string()) {
        reason = "field \"" + field + "\" is not a text";
        return std::nullopt;
      }
      fields.emplace(field, value.get<std::string>());
    }
    return fields;
  } catch (const Json::exception& error) {
    reason = error.what();
    return std::nullopt;
  }
}

}  // namespace

KeyValueStore::KeyValueStore(FileIo& io, std::string name, std::filesystem::path file)
    : io_(io), name_(std::move(name)), file_(std::move(file)) {
  load();
}

void KeyValueStore::load() {
  IoResult<std::string> read = io_.readFile(file_);
  if (!read.ok()) {
    if (!read.status().missing()) {
      logStore(name_, "cannot be read, starting empty: " + read.status().message());
    }
    // fields_ stays empty and diskBehind_ false, so removing an absent field does not overwrite
    // the file.
    return;
  }
  std::string reason;
  if (std::optional<Fields> fields = parseFields(read.value(), reason)) {
    fields_ = std::move(*fields);
  } else {
    logStore(name_, "cannot be read, starting empty: " + reason);
  }
}

std::optional<std::string> KeyValueStore::get(std::string_view field) const {
  auto found = fields_.find(field);
  if (found == fields_.end()) return std::nullopt;
  return found->second;
}

bool KeyValueStore::set(std::string_view field, std::string_view text) {
  // Checked before fields_ changes: dump throws on invalid UTF-8, so a bad text kept in memory
  // would make later saves fail too.
  if (!isValidUtf8(field) || !isValidUtf8(text)) {
    logStore(name_, "refused a value for \"" + std::string(field.substr(0, 40)) +
                        "\": its name or text is not valid UTF-8");
    return false;
  }
  fields_.insert_or_assign(std::string(field), std::string(text));
  return save();
}

bool KeyValueStore::remove(std::string_view field) {
  auto found = fields_.find(field);
  // After a failed write, removing the same field again finds nothing, yet must still save to get
  // it out of the file.
  if (found == fields_.end() && !diskBehind_) return true;
  if (found != fields_.end()) fields_.erase(found);
  return save();
}

bool KeyValueStore::change(const Fields& set, std::span<const std::string_view> removed) {
  // All of set is checked before the first field is touched, so a refusal cannot leave half a
  // change.
  for (const auto& [field, text] : set) {
    if (!isValidUtf8(field) || !isValidUtf8(text)) {
      logStore(name_, "refused a change of \"" + field.substr(0, 40) +
                          "\": its name or text is not valid UTF-8");
      return false;
    }
  }
  // Setting writes even what is set already, as set() does; removing only what is there.
  bool changed = !set.empty();
  for (const auto& [field, text] : set)
    fields_.insert_or_assign(field, text);
  // Removal comes second, so a field in both set and removed ends up removed.
  for (const std::string_view field : removed) {
    if (auto found = fields_.find(field); found != fields_.end()) {
      fields_.erase(found);
      changed = true;
    }
  }
  if (!changed && !diskBehind_) return true;
  return save();
}

bool KeyValueStore::save() {
  // Set first and cleared only after the write, so each early return below leaves the change
  // marked as unsaved.
  diskBehind_ = true;
  if (!folderMade_) {
    if (IoStatus made = io_.createFolders(file_.parent_path()); !made.ok()) {
      logStore(name_,
               "cannot be written, the change is kept until the next one: " + made.message());
      return false;
    }
    folderMade_ = true;
  }
  // A default Json is null; starting from an object makes an empty store "{}", which parseFields
  // accepts.
  Json json = Json::object();
  for (const auto& [field, text] : fields_)
    json[field] = text;
  std::string bytes;
  try {
    bytes = json.dump(2);
  } catch (const Json::exception& error) {
    // Unreachable: set lets only valid UTF-8 in.
    logStore(name_, std::string("cannot be written: ") + error.what());
    return false;
  }
  bytes += '\n';
  if (IoStatus written = writeFileAtomically(io_, file_, bytes); !written.ok()) {
    logStore(name_,
             "cannot be written, the change is kept until the next one: " + written.message());
    return false;
  }
  diskBehind_ = false;
  return true;
}

}  // namespace rt
