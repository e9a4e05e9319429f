#pragma once

#include <filesystem>

namespace app {

// The art, sounds and texts, read from the source tree's assets/ (a build setting).
inline std::filesystem::path assetsFolder() {
  return BRISOLDE_ASSETS_DIR;
}

}  // namespace app
