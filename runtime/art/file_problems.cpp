/*
 * Builds problem lines and appends them to the caller's list, leaving out the place when it is
 * empty.
 */
#include "runtime/art/file_problems.h"

namespace rt {

void FileProblems::add(std::string_view place, std::string_view message) {
  std::string line = file_ + ": ";
  if (!place.empty()) line += std::string(place) + ": ";
  lines_.push_back(line + std::string(message));
}

std::string inQuotes(std::string_view text) {
  return "\"" + std::string(text) + "\"";
}

}  // namespace rt
