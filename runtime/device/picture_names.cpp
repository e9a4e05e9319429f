/*
 * Checks proposed picture names and derives numbered alternatives, by plain string work without
 * looking at any folder.
 */
#include "runtime/device/picture_names.h"

namespace rt {

bool isPlainFileName(std::string_view name) {
  return !name.empty() && name.front() != '.' && name.find('/') == std::string_view::npos &&
         name.find('\0') == std::string_view::npos;
}

std::string numberedName(std::string_view proposed, int number) {
  if (number <= 1) return std::string(proposed);
  const std::size_t dot = proposed.rfind('.');
  // The last dot counts, so "a.b.jpg" with 2 gives "a.b-2.jpg"; a dot in front starts no
  // extension.
  const std::size_t end = dot == std::string_view::npos || dot == 0 ? proposed.size() : dot;
  return std::string(proposed.substr(0, end)) + "-" + std::to_string(number) +
         std::string(proposed.substr(end));
}

}  // namespace rt
