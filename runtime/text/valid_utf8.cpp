#include "runtime/text/valid_utf8.h"

#include <glib.h>

namespace rt {

std::string validUtf8(std::string_view text) {
  static constexpr std::string_view replacement = "\xEF\xBF\xBD";
  std::string valid;
  valid.reserve(text.size());
  while (!text.empty()) {
    const gchar* end = nullptr;
    // Stops at the first bad byte, and at a NUL, which pango would take for the end.
    if (g_utf8_validate_len(text.data(), text.size(), &end)) {
      valid.append(text);
      break;
    }
    const auto good = static_cast<std::size_t>(end - text.data());
    valid.append(text.substr(0, good));
    valid.append(replacement);
    text.remove_prefix(good + 1);
  }
  return valid;
}

}  // namespace rt
