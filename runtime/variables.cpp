/*
 * Reads named values as numbers or flags, with the caller's fallback for what is missing or text.
 */
#include "runtime/variables.h"

namespace rt {

void Variables::erase(std::string_view name) {
  if (const auto found = values_.find(name); found != values_.end()) values_.erase(found);
}

// The pointer leads into the map, so it must not be used after that name is erased.
const Variables::Value* Variables::get(std::string_view name) const {
  const auto found = values_.find(name);
  return found == values_.end() ? nullptr : &found->second;
}

double Variables::number(std::string_view name, double otherwise) const {
  const Value* value = get(name);
  if (!value) return otherwise;
  if (const bool* b = std::get_if<bool>(value)) return *b ? 1 : 0;
  if (const int* i = std::get_if<int>(value)) return *i;
  if (const double* d = std::get_if<double>(value)) return *d;
  return otherwise;
}

bool Variables::flag(std::string_view name, bool otherwise) const {
  const Value* value = get(name);
  if (!value || std::holds_alternative<std::string>(*value)) return otherwise;
  // Missing and text values have returned above, so number()'s own fallback is not used.
  return number(name) != 0;
}

}  // namespace rt
