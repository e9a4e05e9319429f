#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace rt {

// Where DeviceFolders learns the user's settings ($HOME, $XDG_DATA_HOME): the process's own
// environment, or a test's own values.
class Environment {
 public:
  virtual ~Environment() = default;

  // The variable's value; none when it is unset.
  virtual std::optional<std::string> variable(std::string_view name) const = 0;
};

// The process's environment. An unset HOME falls back to the user's entry in the password
// database, as the shell does.
class SystemEnvironment final : public Environment {
 public:
  std::optional<std::string> variable(std::string_view name) const override;
};

}  // namespace rt
