/*
 * Gives typed access to the members of one JSON object and turns each mistake into a problem line.
 * The typed getters all go through take(), which marks a member as read before its type is
 * checked, so a wrong value is not reported again as unknown. Absent and wrong members both come
 * back empty; failed() tells whether anything was wrong. finish() belongs after the last getter,
 * because it reports whatever has not been taken by then.
 */
#include "runtime/art/member_reader.h"

#include <climits>
#include <cmath>

#include "runtime/art/hex_colour.h"

namespace rt {
namespace {

std::string listOf(std::initializer_list<std::string_view> parts) {
  std::string list;
  for (std::string_view part : parts)
    list += (list.empty() ? "" : ", ") + std::string(part);
  return "[" + list + "]";
}

bool finiteNumber(const ArtJson& value) {
  return value.is_number() && std::isfinite(value.get<double>());
}

}  // namespace

MemberReader::MemberReader(const ArtJson& object, std::string place, FileProblems& problems)
    : object_(object), place_(std::move(place)), problems_(problems) {}

// Every problem of this object passes through here, which keeps failed() true to the lines added;
// nothing resets it.
void MemberReader::problem(std::string_view message) {
  failed_ = true;
  problems_.add(place_, message);
}

bool MemberReader::has(std::string_view name) const {
  return object_.is_object() && object_.contains(name);
}

bool MemberReader::require(std::string_view name) {
  if (has(name)) return true;
  problem("missing member " + inQuotes(name));
  return false;
}

// The pointer leads into the object itself, so it is good only as long as that object lives
// unchanged.
const ArtJson* MemberReader::take(std::string_view name) {
  if (!has(name)) return nullptr;
  read_.emplace(name);
  return &object_.find(name).value();
}

void MemberReader::wrongType(std::string_view name, std::string_view wanted, const ArtJson& value) {
  problem(inQuotes(name) + " must be " + std::string(wanted) + ", not " + describe(value));
}

std::optional<double> MemberReader::number(std::string_view name) {
  const ArtJson* value = take(name);
  if (!value) return std::nullopt;
  if (!finiteNumber(*value)) {
    wrongType(name, "a number", *value);
    return std::nullopt;
  }
  return value->get<double>();
}

std::optional<double> MemberReader::number(std::string_view name, double low, double high) {
  const std::optional<double> value = number(name);
  // Both bounds are allowed values. An empty result is passed on as it is: number() has already
  // reported a wrong type, and an absent member is no problem.
  if (!value || (*value >= low && *value <= high)) return value;
  problem(inQuotes(name) + " must be from " + describe(low) + " to " + describe(high) + ", not " +
          describe(*value));
  return std::nullopt;
}

std::optional<int> MemberReader::wholeNumber(std::string_view name) {
  const ArtJson* value = take(name);
  if (!value) return std::nullopt;
  const std::optional<int> whole = wholeNumberOf(*value);
  // A whole number too large for an int, such as 3000000000, gets this problem too.
  if (!whole) wrongType(name, "a whole number", *value);
  return whole;
}

std::optional<bool> MemberReader::flag(std::string_view name) {
  const ArtJson* value = take(name);
  if (!value) return std::nullopt;
  if (!value->is_boolean()) {
    wrongType(name, "true or false", *value);
    return std::nullopt;
  }
  return value->get<bool>();
}

std::optional<std::string> MemberReader::text(std::string_view name) {
  const ArtJson* value = take(name);
  if (!value) return std::nullopt;
  if (!value->is_string()) {
    wrongType(name, "a string", *value);
    return std::nullopt;
  }
  return value->get<std::string>();
}

std::optional<std::uint32_t> MemberReader::colour(std::string_view name) {
  const ArtJson* value = take(name);
  if (!value) return std::nullopt;
  // A string of the wrong form and a value that is no string both end as none, and share one
  // problem.
  const std::optional<std::uint32_t> colour =
      value->is_string() ? parseHexColour(value->get<std::string>()) : std::nullopt;
  if (!colour) wrongType(name, "a colour \"#RRGGBB\"", *value);
  return colour;
}

std::optional<std::size_t> MemberReader::choice(std::string_view name,
                                                std::initializer_list<std::string_view> choices) {
  const ArtJson* value = take(name);
  if (!value) return std::nullopt;
  if (value->is_string()) {
    std::size_t index = 0;
    for (std::string_view choice : choices) {
      if (value->get<std::string>() == choice) return index;
      ++index;
    }
  }
  // Reached by a string that matches no choice as well as by other types. Three choices are listed
  // as "left", "center" or "right", with " or " before the last.
  std::string wanted;
  std::size_t index = 0;
  for (std::string_view choice : choices) {
    if (index > 0) wanted += index + 1 == choices.size() ? " or " : ", ";
    wanted += inQuotes(choice);
    ++index;
  }
  wrongType(name, wanted, *value);
  return std::nullopt;
}

std::optional<std::vector<double>> MemberReader::numbers(
    std::string_view name, std::initializer_list<std::string_view> parts) {
  const ArtJson* value = take(name);
  if (!value) return std::nullopt;
  std::vector<double> numbers;
  if (value->is_array() && value->size() == parts.size()) {
    for (const ArtJson& part : *value) {
      // Stopping early leaves the list short, so the size test below catches a bad element as well
      // as a wrong length: [1, "a"] for two parts yields one number. wholeNumbers() works the same
      // way.
      if (!finiteNumber(part)) break;
      numbers.push_back(part.get<double>());
    }
  }
  if (numbers.size() == parts.size()) return numbers;
  wrongType(name, listOf(parts) + ", numbers", *value);
  return std::nullopt;
}

std::optional<std::vector<int>> MemberReader::wholeNumbers(
    std::string_view name, std::initializer_list<std::string_view> parts) {
  const ArtJson* value = take(name);
  if (!value) return std::nullopt;
  std::vector<int> numbers;
  if (value->is_array() && value->size() == parts.size()) {
    for (const ArtJson& part : *value) {
      const std::optional<int> whole = wholeNumberOf(part);
      if (!whole) break;
      numbers.push_back(*whole);
    }
  }
  if (numbers.size() == parts.size()) return numbers;
  wrongType(name, listOf(parts) + ", whole numbers", *value);
  return std::nullopt;
}

const ArtJson* MemberReader::object(std::string_view name) {
  const ArtJson* value = take(name);
  // Null for an absent member is returned without a problem; require() is there for members that
  // must exist.
  if (!value || value->is_object()) return value;
  wrongType(name, "an object", *value);
  return nullptr;
}

const ArtJson* MemberReader::array(std::string_view name) {
  const ArtJson* value = take(name);
  if (!value || value->is_array()) return value;
  wrongType(name, "an array", *value);
  return nullptr;
}

// Unknown members set failed() as well, so a caller that asks before this call does not learn of
// them.
void MemberReader::finish() {
  if (!object_.is_object()) return;
  for (const auto& member : object_.items()) {
    if (!read_.count(member.key())) problem("unknown member " + inQuotes(member.key()));
  }
}

std::string describe(const ArtJson& value) {
  if (value.is_string()) {
    std::string text = value.get<std::string>();
    // Keeps a long string from swamping the problem line.
    if (text.size() > 40) text = text.substr(0, 40) + "...";
    return "the string " + inQuotes(text);
  }
  if (value.is_array()) return "an array";
  if (value.is_object()) return "an object";
  // Whole doubles are shown without a fraction, so the bound 1e6 reads 1000000 where dump() would
  // give 1000000.0. The 1e15 limit keeps the cast well within a long long.
  if (value.is_number_float()) {
    const double number = value.get<double>();
    if (std::isfinite(number) && number == std::floor(number) && std::fabs(number) < 1e15)
      return std::to_string(static_cast<long long>(number));
  }
  return value.dump();  // a number as written, true, false or null
}

std::optional<int> wholeNumberOf(const ArtJson& value) {
  // is_number_integer() is true for unsigned values too, and these must be compared unsigned: read
  // as int64, 18446744073709551615 would become -1 and pass as an int.
  if (value.is_number_integer()) {
    if (value.is_number_unsigned()) {
      const auto whole = value.get<std::uint64_t>();
      if (whole > static_cast<std::uint64_t>(INT_MAX)) return std::nullopt;
      return static_cast<int>(whole);
    }
    const auto whole = value.get<std::int64_t>();
    if (whole < INT_MIN || whole > INT_MAX) return std::nullopt;
    return static_cast<int>(whole);
  }
  if (!value.is_number_float()) return std::nullopt;
  const double number = value.get<double>();  // 3.0 is a whole number too
  // The range is tested before the cast, since casting a double that does not fit an int is
  // undefined.
  if (!std::isfinite(number) || number != std::floor(number) || number < INT_MIN ||
      number > INT_MAX)
    return std::nullopt;
  return static_cast<int>(number);
}

std::string memberPath(std::string_view parent, std::string_view name) {
  // An empty name is not plain either, as a dot with nothing after it would be unreadable. "root"
  // in "symbols" gives symbols.root, while "a.b" gives symbols["a.b"].
  bool plain = !name.empty();
  for (char c : name) {
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (!letter && c != '_' && c != '-') plain = false;
  }
  if (!plain) return std::string(parent) + "[" + inQuotes(name) + "]";
  return parent.empty() ? std::string(name) : std::string(parent) + "." + std::string(name);
}

}  // namespace rt
