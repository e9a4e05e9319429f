#pragma once

#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace rt {

// Named values that code keeps on a clip, such as the root's flags. Others look them up by name
// and do without those that are not there.
class Variables {
 public:
  using Value = std::variant<bool, int, double, std::string>;

  void set(std::string_view name, Value value) {
    values_.insert_or_assign(std::string(name), std::move(value));
  }
  bool has(std::string_view name) const { return values_.find(name) != values_.end(); }
  void erase(std::string_view name);
  // Null when there is no such value.
  const Value* get(std::string_view name) const;
  // The value as a number (true is 1), or `otherwise` when it is missing or text.
  double number(std::string_view name, double otherwise = 0) const;
  // The value as a flag (non-zero numbers are true), or `otherwise` when it is missing or text.
  bool flag(std::string_view name, bool otherwise = false) const;
  // Every value, by name.
  const std::map<std::string, Value, std::less<>>& all() const { return values_; }

 private:
  std::map<std::string, Value, std::less<>> values_;
};

}  // namespace rt
