/*
 * Decides by scheme and characters alone whether an address may be opened; nothing is looked up or
 * decoded. acceptAddress() adds only the log line for a refusal.
 */
#include "runtime/device/openable_address.h"

#include <algorithm>
#include <array>
#include <string>

#include "runtime/debug_log.h"
#include "runtime/device/printable.h"

namespace rt {
namespace {

// Only `a` is lowered, so `b` must already be lower case, as the entries of `schemes` are: "HTTPS"
// matches "https".
bool sameLetters(std::string_view a, std::string_view b) {
  auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; };
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == y; });
}

// Compared as unsigned, since where char is signed the bytes of UTF-8 letters are negative and
// would count as controls.
bool spaceOrControl(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte <= 0x20 || byte == 0x7f;
}

}  // namespace

bool openableAddress(std::string_view url) {
  static constexpr std::array<std::string_view, 4> schemes = {"http", "https", "market",
                                                              "itms-apps"};
  const size_t colon = url.find(':');
  // "https:" fails here: its colon, at 5, is the last of 6 characters.
  if (colon == std::string_view::npos || colon + 1 == url.size()) return false;
  const std::string_view scheme = url.substr(0, colon);
  if (std::none_of(schemes.begin(), schemes.end(),
                   [&](std::string_view known) { return sameLetters(scheme, known); })) {
    return false;
  }
  return std::none_of(url.begin(), url.end(), spaceOrControl);
}

bool acceptAddress(std::string_view url) {
  if (openableAddress(url)) return true;
  debugLog("[runtime] device: refused to open " + printable(url));
  return false;
}

}  // namespace rt
