#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/storage/environment.h"

namespace rt::test {

// An environment that holds just the variables a test gives it.
class MapEnvironment final : public Environment {
 public:
  explicit MapEnvironment(std::map<std::string, std::string, std::less<>> variables)
      : variables_(std::move(variables)) {}

  std::optional<std::string> variable(std::string_view name) const override {
    auto found = variables_.find(name);
    if (found == variables_.end()) return std::nullopt;
    return found->second;
  }

 private:
  std::map<std::string, std::string, std::less<>> variables_;
};

}  // namespace rt::test
