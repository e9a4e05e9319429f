#pragma once

#include <filesystem>
#include <string_view>

namespace rt::test {

// A folder of tests/art/fixtures.
inline std::filesystem::path artFixture(std::string_view name) {
  return std::filesystem::path(BRISOLDE_ART_FIXTURES) / name;
}

}  // namespace rt::test
