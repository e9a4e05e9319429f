#pragma once

#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace localization {

// The key-to-text map of one string table's current language, filled from a translation text:
//
//   UTF-8, beginning with the byte-order mark (dropped); CRLF on every line. A line of 4
//   characters or fewer (the CR counts), or one beginning with "/" or a space, is skipped.
//   KEY=value: the key is everything before the first "=", unchanged; the value is everything
//   after it but the line's last character (the CR). Every backslash in a value becomes a line
//   feed. A later line of the same key wins. A text ends with the comment line
//   "// end of document DO NOT REMOVE THAT LINE", so that its last key line keeps its CR.
//
// Look-ups of a key without a text can be answered from a reserve dictionary. Every finding is
// a debug-log line beginning with "[!!!LOCALISATION ERROR!!!] "; none stops the game.
class LocalizationDictionary {
 public:
  static constexpr std::string_view logPrefix = "[!!!LOCALISATION ERROR!!!] ";
  static constexpr std::string_view closingLine = "// end of document DO NOT REMOVE THAT LINE";

  LocalizationDictionary();
  ~LocalizationDictionary();
  LocalizationDictionary(LocalizationDictionary&&) noexcept;
  LocalizationDictionary& operator=(LocalizationDictionary&&) noexcept;

  // Empties the map, then fills it from `text`. Returns the lines it logged: one for each line
  // without "=" (with its 1-based number).
  std::vector<std::string> parseAndFillDic(std::string_view text);
  // The display text of `key`: its non-empty value; else, after a logged line, the reserve's
  // answer, or the empty text without a reserve.
  std::string getTxt(std::string_view key) const;
  // Parses an embedded translation resource into the reserve dictionary (made the first time;
  // it has no reserve of its own). Setting it again re-fills the same reserve.
  void reserveDictionary(std::span<const unsigned char> resource);
  // Compares the map with the table's key list and logs what differs, in three passes: names
  // listed twice, names without a text, texts of no listed name. Returns the lines it logged.
  std::vector<std::string> checkForError(std::span<const std::string_view> keyNames) const;

  // What the last parse left: every key and its value.
  const std::map<std::string, std::string, std::less<>>& entries() const { return map_; }

 private:
  std::map<std::string, std::string, std::less<>> map_;
  std::unique_ptr<LocalizationDictionary> reserve_;
};

// The text of an embedded translation resource: its bytes as UTF-8, the byte-order mark
// dropped.
std::string decodeTranslation(std::span<const unsigned char> resource);

}  // namespace localization
