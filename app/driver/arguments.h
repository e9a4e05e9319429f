#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/driver/json_values.h"

namespace app {

// The arguments of one command, read with the sentences the driver answers when they are wrong.
// Each getter returns none when its argument is missing or not of its kind; the first such
// sentence is kept as the error.
class Arguments {
 public:
  // `command` must outlive it.
  explicit Arguments(const Json& command) : command_(command) {}

  bool has(std::string_view name) const;

  // A string.
  std::optional<std::string> text(std::string_view name);
  // A path to a file: a non-empty string without NUL characters, which the disk cannot take.
  std::optional<std::string> fileName(std::string_view name);
  // A number of milliseconds from 0 to one day: a run longer than that is a mistake, not a test.
  std::optional<double> milliseconds(std::string_view name);
  // Any finite number, such as a stage coordinate.
  std::optional<double> number(std::string_view name);
  // true or false.
  std::optional<bool> flag(std::string_view name);
  // A whole number from 1 to `most`; `otherwise` when it is not given.
  std::optional<int> count(std::string_view name, int otherwise, int most);
  // Any JSON value, null included; none when it is not given.
  const Json* value(std::string_view name);

  bool failed() const { return !error_.empty(); }
  // The first problem found, as a sentence; empty when there is none.
  const std::string& error() const { return error_; }
  // Keeps `sentence` as the error unless one is kept already.
  void fail(std::string sentence);

 private:
  // The argument, or none with "is missing" kept as the error.
  const Json* required(std::string_view name);

  const Json& command_;
  std::string error_;
};

}  // namespace app
