#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/art/file_problems.h"
#include "runtime/art/json_document.h"

namespace rt {

// Reads the members of one JSON object of an art file, at its place (a JSON path such as
// `symbols.root.children[3] ("dragMc")`). A member of the wrong type or out of range is a
// problem at that place and reads as absent. The members left unread when finish() runs are
// unknown members, so that a typo never passes silently.
class MemberReader {
 public:
  // `object` must be a JSON object and outlive the reader.
  MemberReader(const ArtJson& object, std::string place, FileProblems& problems);

  const std::string& place() const { return place_; }
  // Adds a problem at this object's place.
  void problem(std::string_view message);
  // Whether a problem was added through this reader.
  bool failed() const { return failed_; }

  // Whether the member is there; it does not count as read.
  bool has(std::string_view name) const;
  // False, with a problem, when the member is not there.
  bool require(std::string_view name);

  // Each gives none when the member is absent or wrong (a problem then).
  std::optional<double> number(std::string_view name);
  std::optional<double> number(std::string_view name, double low, double high);
  std::optional<int> wholeNumber(std::string_view name);
  std::optional<bool> flag(std::string_view name);
  std::optional<std::string> text(std::string_view name);
  std::optional<std::uint32_t> colour(std::string_view name);  // "#RRGGBB"
  // The index of the member's string among `choices`.
  std::optional<std::size_t> choice(std::string_view name,
                                    std::initializer_list<std::string_view> choices);
  // An array of exactly one number per part, the parts naming them in the problem.
  std::optional<std::vector<double>> numbers(std::string_view name,
                                             std::initializer_list<std::string_view> parts);
  std::optional<std::vector<int>> wholeNumbers(std::string_view name,
                                               std::initializer_list<std::string_view> parts);
  // The member when it is an object, or an array.
  const ArtJson* object(std::string_view name);
  const ArtJson* array(std::string_view name);

  // Reports every member that was not read.
  void finish();

 private:
  // The member, now read; null when absent.
  const ArtJson* take(std::string_view name);
  void wrongType(std::string_view name, std::string_view wanted, const ArtJson& value);

  const ArtJson& object_;
  std::string place_;
  FileProblems& problems_;
  std::set<std::string, std::less<>> read_;
  bool failed_ = false;
};

// How a problem line shows a JSON value: a number as written, a string quoted, or its kind.
std::string describe(const ArtJson& value);
// The value as a whole number that fits an int; none otherwise.
std::optional<int> wholeNumberOf(const ArtJson& value);
// `parent.name`, or `parent["name"]` for a name that a dot would not keep apart.
std::string memberPath(std::string_view parent, std::string_view name);

}  // namespace rt
