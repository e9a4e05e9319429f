#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>

namespace rt::test {

// A readable, unique name for a row of a case table: its index and its words.
inline std::string caseName(size_t index, std::string_view words) {
  std::string name = std::to_string(index) + "_";
  for (const char c : words) {
    name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  }
  return name;
}

// Names the rows of a table whose cases say `what` they are.
struct NameByWhat {
  template <class Case>
  std::string operator()(const testing::TestParamInfo<Case>& info) const {
    return caseName(info.index, info.param.what);
  }
};

}  // namespace rt::test
