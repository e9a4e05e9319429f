/*
 * Reduces a locale name to a language tag: it cuts off codeset and modifier, checks and lowercases
 * the language, then adds a region if it has a known shape. "sv_SE.UTF-8" becomes "sv_SE", then
 * "sv-SE".
 */
#include "runtime/device/language_tag.h"

#include <algorithm>

#include "runtime/ascii.h"

namespace rt {
namespace {

bool isLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

bool allOf(std::string_view text, bool (*test)(char)) {
  return std::all_of(text.begin(), text.end(), test);
}

}  // namespace

std::optional<std::string> languageTag(std::string_view locale) {
  // "language_REGION.codeset@modifier": only the language and the region name a language.
  locale = locale.substr(0, locale.find_first_of(".@"));
  // Compared after the cut, so "C.UTF-8" is passed over as well.
  if (locale == "C" || locale == "POSIX") return std::nullopt;

  const size_t split = locale.find_first_of("_-");
  const std::string_view language = locale.substr(0, split);
  if (language.size() < 2 || language.size() > 8 || !allOf(language, isLetter)) {
    return std::nullopt;
  }
  std::string tag;
  std::transform(language.begin(), language.end(), std::back_inserter(tag), asciiLower);

  if (split == std::string_view::npos) return tag;
  const std::string_view region = locale.substr(split + 1);
  // Two letters or three digits count as a region, as in "es_419", which gives "es-419"; with
  // another shape the language stands alone.
  if (region.size() == 2 && allOf(region, isLetter)) {
    tag += '-';
    std::transform(region.begin(), region.end(), std::back_inserter(tag), asciiUpper);
  } else if (region.size() == 3 && allOf(region, isDigit)) {
    tag += '-';
    tag += region;
  }
  return tag;
}

}  // namespace rt
