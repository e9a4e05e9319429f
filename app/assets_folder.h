#pragma once

#include <filesystem>
#include <string>

namespace app {

// Where a build keeps the game's art and sounds.
struct AssetsPlaces {
  std::filesystem::path installed;     // from the executable's folder: ../share/brisolde
  std::filesystem::path buildFolder;   // the build folder, whose executables read the source tree's
  std::filesystem::path sourceAssets;  // the source tree's assets/
};

// The assets of the executable at `executable`: the data folder of its install prefix when there
// is one; for an executable of the build folder, else, the source tree's. An installed game never
// reads the source tree, so that a broken install shows itself and is not hidden by the tree.
std::filesystem::path findAssetsFolder(const std::filesystem::path& executable,
                                       const AssetsPlaces& places);

// This game's assets, found once from the running executable and the build's places.
const std::filesystem::path& assetsFolder();

// Whether the folder holds readable sounds/ and, unless the art comes from elsewhere (--art),
// art/; if not, `error` says which folder and why in one line.
bool checkAssetsFolder(const std::filesystem::path& folder, bool withArt, std::string& error);

}  // namespace app
