#pragma once

#include <string>
#include <string_view>

namespace rt {

// Letter case of the ASCII letters only, whatever the C locale says: tags, schemes, file
// extensions and language codes are ASCII, and text in other scripts is left as it is.
constexpr char asciiLower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
constexpr char asciiUpper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

inline std::string asciiLowered(std::string_view text) {
  std::string result(text);
  for (char& c : result)
    c = asciiLower(c);
  return result;
}

}  // namespace rt
