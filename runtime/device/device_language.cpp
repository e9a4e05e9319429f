/*
 * Picks the device language by trying sources in order and returning the first that languageTag
 * accepts: the override, the LANGUAGE list, then the single locale variables. The fallback is
 * fixed, so callers get a tag in every case.
 */
#include "runtime/device/device_language.h"

#include <optional>

#include "runtime/debug_log.h"
#include "runtime/device/language_tag.h"
#include "runtime/device/printable.h"

namespace rt {
namespace {

// LANGUAGE lists preferences, best first; an entry that names no language is passed over as
// gettext passes over it.
std::optional<std::string> firstPreference(std::string_view list) {
  // For "C:sv_SE:en", "C" yields no tag and is cut off with its colon, then "sv_SE" yields "sv-SE"
  // and "en" is not reached.
  while (!list.empty()) {
    const size_t colon = list.find(':');
    if (std::optional<std::string> tag = languageTag(list.substr(0, colon))) return tag;
    if (colon == std::string_view::npos) break;
    list.remove_prefix(colon + 1);
  }
  return std::nullopt;
}

}  // namespace

std::string deviceLanguage(const LocaleVariables& variables, std::string_view override) {
  if (!override.empty()) {
    if (std::optional<std::string> tag = languageTag(override)) return *tag;
    debugLog("[runtime] device: \"" + printable(override) +
             "\" names no language; the environment decides");
  }
  if (std::optional<std::string> tag = firstPreference(variables.language)) return *tag;
  for (const std::string* locale : {&variables.lcAll, &variables.lcMessages, &variables.lang}) {
    if (std::optional<std::string> tag = languageTag(*locale)) return *tag;
  }
  return "en-US";
}

}  // namespace rt
