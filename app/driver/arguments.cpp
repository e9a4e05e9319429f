/*
 * Reads the typed arguments of one JSON command and keeps the sentence for the first one that is
 * wrong. The getters look their name up through required(), which records a missing one, then
 * check kind and range before they convert. A problem shows as an empty result with its sentence
 * in error_, so a caller can read several arguments in a row and check failed() once.
 */
#include "app/driver/arguments.h"

#include <cmath>

namespace app {
namespace {

constexpr double kOneDayMs = 24.0 * 60 * 60 * 1000;

std::string inQuotes(std::string_view name) {
  return "\"" + std::string(name) + "\"";
}

}  // namespace

bool Arguments::has(std::string_view name) const {
  return command_.contains(name);
}

void Arguments::fail(std::string sentence) {
  // Later problems are dropped, so the answer names the first bad argument in the order the
  // command reads them.
  if (error_.empty()) error_ = std::move(sentence);
}

const Json* Arguments::required(std::string_view name) {
  const auto found = command_.find(name);
  if (found == command_.end()) {
    fail(inQuotes(name) + " is missing");
    return nullptr;
  }
  return &*found;
}

std::optional<std::string> Arguments::text(std::string_view name) {
  const Json* value = required(name);
  if (!value) return std::nullopt;
  if (!value->is_string()) {
    fail(inQuotes(name) + " must be a string");
    return std::nullopt;
  }
  return value->get<std::string>();
}

std::optional<std::string> Arguments::fileName(std::string_view name) {
  auto file = text(name);
  // When text() has failed, its own sentence is already kept and the empty result just passes
  // through.
  if (file && (file->empty() || file->find('\0') != std::string::npos)) {
    fail(inQuotes(name) + " must name a file: not empty, without NUL characters");
    return std::nullopt;
  }
  return file;
}

std::optional<double> Arguments::milliseconds(std::string_view name) {
  const Json* value = required(name);
  if (!value) return std::nullopt;
  // get<double>() is called on a number only; the -1 is a filler that the kind check below refuses
  // anyway.
  const double ms = value->is_number() ? value->get<double>() : -1;
  if (!value->is_number() || !std::isfinite(ms) || ms < 0 || ms > kOneDayMs) {
    fail(inQuotes(name) + " must be a number of milliseconds from 0 to 86400000 (one day)");
    return std::nullopt;
  }
  return ms;
}

std::optional<double> Arguments::number(std::string_view name) {
  const Json* value = required(name);
  if (!value) return std::nullopt;
  if (!value->is_number() || !std::isfinite(value->get<double>())) {
    fail(inQuotes(name) + " must be a number");
    return std::nullopt;
  }
  return value->get<double>();
}

std::optional<bool> Arguments::flag(std::string_view name) {
  const Json* value = required(name);
  if (!value) return std::nullopt;
  if (!value->is_boolean()) {
    fail(inQuotes(name) + " must be true or false");
    return std::nullopt;
  }
  return value->get<bool>();
}

std::optional<int> Arguments::count(std::string_view name, int otherwise, int most) {
  if (!has(name)) return otherwise;
  // required() cannot return null here, because has() has just found the name.
  const Json& value = *required(name);
  const double wanted = value.is_number() ? value.get<double>() : 0;
  // Checked as a double before the cast, so 0, 2.5 and 1e300 are refused before they reach the
  // conversion to int.
  if (!value.is_number() || !(wanted >= 1 && wanted <= most) || wanted != std::floor(wanted)) {
    fail(inQuotes(name) + " must be a whole number from 1 to " + std::to_string(most));
    return std::nullopt;
  }
  return static_cast<int>(wanted);
}

const Json* Arguments::value(std::string_view name) {
  return required(name);
}

}  // namespace app
