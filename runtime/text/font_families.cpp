/*
 * Translates a font name, or a comma-separated list of them, into one family list that ends in a
 * Noto family and its generic name. The list is walked from left to right: specific names are
 * passed on as they are, and the first generic one is replaced from the table and ends the walk.
 */
#include "runtime/text/font_families.h"

#include <array>

#include "runtime/ascii.h"

namespace rt {
namespace {

struct Generic {
  std::string_view name;
  std::string_view families;
};

constexpr std::array<Generic, 9> generics{{
    {"", "Noto Sans,sans-serif"},
    {"sans-serif", "Noto Sans,sans-serif"},
    {"sans", "Noto Sans,sans-serif"},
    {"_sans", "Noto Sans,sans-serif"},
    {"serif", "Noto Serif,serif"},
    {"_serif", "Noto Serif,serif"},
    {"monospace", "Noto Sans Mono,monospace"},
    {"_typewriter", "Noto Sans Mono,monospace"},
    {"mono", "Noto Sans Mono,monospace"},
}};

// Strips spaces and quotes in whatever mix they come, at both ends; those inside a name stay.
std::string_view trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '"' || text.front() == '\'')) {
    text.remove_prefix(1);
  }
  while (!text.empty() && (text.back() == ' ' || text.back() == '"' || text.back() == '\'')) {
    text.remove_suffix(1);
  }
  return text;
}

}  // namespace

std::string fontFamilies(std::string_view font) {
  // A CSS list ("Comic Neue", sans-serif) names each family in turn.
  std::string families;
  bool generic = false;
  while (true) {
    const std::size_t comma = font.find(',');
    const std::string_view name = trimmed(font.substr(0, comma));
    std::string_view mapped = name;
    for (const Generic& entry : generics) {
      if (asciiLowered(name) == entry.name) {
        mapped = entry.families;
        generic = true;
      }
    }
    if (!mapped.empty()) {
      if (!families.empty()) families += ',';
      families += mapped;
    }
    // A generic name brings its own fallback, so what follows it is dropped: "serif, Arial" gives
    // "Noto Serif,serif".
    if (comma == std::string_view::npos || generic) break;
    font.remove_prefix(comma + 1);
  }
  // "Arial" becomes "Arial,Noto Sans,sans-serif".
  if (!generic) families += families.empty() ? "Noto Sans,sans-serif" : ",Noto Sans,sans-serif";
  return families;
}

}  // namespace rt
