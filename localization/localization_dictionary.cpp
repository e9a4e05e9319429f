/*
 * Turns a translation text into a key-to-text map and answers look-ups from it, falling back on a
 * second dictionary of the same kind. Parsing empties the map but leaves the reserve alone, so one
 * reserve serves whatever language is loaded. Problems are logged and the work goes on.
 */
#include "localization/localization_dictionary.h"

#include <algorithm>

#include "runtime/debug_log.h"

namespace localization {

namespace {

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

// In UTF-8 the bytes after a character's first have the form 10xxxxxx: é is C3 A9, and A9 & C0 =
// 80.
bool isContinuationByte(char byte) {
  return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// Characters, not bytes: a line of "é=x" and its CR is 4 characters long.
std::size_t characters(std::string_view text) {
  return static_cast<std::size_t>(
      std::count_if(text.begin(), text.end(), [](char byte) { return !isContinuationByte(byte); }));
}

// `text` without its last character, all of its bytes.
std::string_view withoutLastCharacter(std::string_view text) {
  if (text.empty()) return text;
  // Steps back to the first byte of the last character: for "xé" (78 C3 A9) end goes from 2 to 1,
  // and "x" remains.
  std::size_t end = text.size() - 1;
  while (end > 0 && isContinuationByte(text[end]))
    --end;
  return text.substr(0, end);
}

std::string logged(std::string line) {
  line.insert(0, LocalizationDictionary::logPrefix);
  rt::debugLog(line);
  return line;
}

}  // namespace

LocalizationDictionary::LocalizationDictionary() = default;
LocalizationDictionary::~LocalizationDictionary() = default;
LocalizationDictionary::LocalizationDictionary(LocalizationDictionary&&) noexcept = default;
LocalizationDictionary& LocalizationDictionary::operator=(LocalizationDictionary&&) noexcept =
    default;

std::vector<std::string> LocalizationDictionary::parseAndFillDic(std::string_view text) {
  std::vector<std::string> problems;
  map_.clear();
  if (text.substr(0, byteOrderMark.size()) == byteOrderMark)
    text.remove_prefix(byteOrderMark.size());
  int number = 0;
  std::size_t start = 0;
  // With <= a text ending in a line feed yields one more, empty line, which the length test skips;
  // start then passes the size and the loop ends.
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    const std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++number;
    // The length test comes first, as front() must not be called on an empty line. Skipped lines
    // are counted in number too, so a logged number is the line's place in the text.
    if (characters(line) <= 4 || line.front() == '/' || line.front() == ' ') continue;
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) {
      problems.push_back(logged("sign '=' not exist in line:" + std::to_string(number)));
      continue;
    }
    // The last character goes whatever it is, so "KEY=" and a CR leave an empty value, which
    // getTxt treats as absent.
    std::string value(withoutLastCharacter(line.substr(equals + 1)));
    std::replace(value.begin(), value.end(), '\\', '\n');
    map_.insert_or_assign(std::string(line.substr(0, equals)), std::move(value));
  }
  return problems;
}

std::string LocalizationDictionary::getTxt(std::string_view key) const {
  if (const auto found = map_.find(key); found != map_.end() && !found->second.empty())
    return found->second;
  logged("::getTxt text is absent: " + std::string(key));
  // The reserve logs its own miss, so a key absent from both gives two log lines.
  return reserve_ ? reserve_->getTxt(key) : std::string();
}

void LocalizationDictionary::reserveDictionary(std::span<const unsigned char> resource) {
  if (!reserve_) reserve_ = std::make_unique<LocalizationDictionary>();
  reserve_->parseAndFillDic(decodeTranslation(resource));
}

std::vector<std::string> LocalizationDictionary::checkForError(
    std::span<const std::string_view> keyNames) const {
  std::vector<std::string> problems;
  // A name is reported at each place but its first: one listed three times gives two lines.
  for (std::size_t i = keyNames.size(); i-- > 0;) {
    const auto earlier = keyNames.subspan(0, i);
    if (std::find(earlier.begin(), earlier.end(), keyNames[i]) != earlier.end())
      problems.push_back(logged("same constant value: " + std::string(keyNames[i]) + " " +
                                std::string(keyNames[i])));
  }
  for (std::size_t i = keyNames.size(); i-- > 0;) {
    const auto found = map_.find(keyNames[i]);
    if (found == map_.end() || found->second.empty())
      problems.push_back(logged("text absent for constant: " + std::string(keyNames[i])));
  }
  for (const auto& [key, value] : map_) {
    if (std::find(keyNames.begin(), keyNames.end(), key) == keyNames.end())
      problems.push_back(logged("useless text: " + key));
  }
  return problems;
}

std::string decodeTranslation(std::span<const unsigned char> resource) {
  std::string text(resource.begin(), resource.end());
  if (text.starts_with(byteOrderMark)) text.erase(0, byteOrderMark.size());
  return text;
}

}  // namespace localization
