/*
 * Chooses the folder the game reads its art and sounds from, and tests separately that it can be
 * read. assetsFolder() resolves the running executable once and passes it to findAssetsFolder(),
 * which falls back to the source tree only for an executable inside the build folder. The choice
 * may name a folder that does not exist; checkAssetsFolder() turns that into an error message and
 * stops at the first folder that fails.
 */
#include "app/assets_folder.h"

#include <algorithm>
#include <iterator>
#include <system_error>

namespace app {

namespace {

bool isWithin(const std::filesystem::path& file, const std::filesystem::path& folder) {
  std::error_code error;
  const auto inner = std::filesystem::weakly_canonical(file, error);
  if (error) return false;
  const auto outer = std::filesystem::weakly_canonical(folder, error);
  if (error || outer.empty()) return false;
  // A trailing separator is an empty last element; it must not make the folder look longer.
  auto end = outer.end();
  if (end != outer.begin() && std::prev(end)->empty()) --end;
  // Compares whole path elements, not characters: /build/bin/game is within /build, but
  // /build2/game is not, since "build2" differs from "build".
  return std::mismatch(outer.begin(), end, inner.begin(), inner.end()).first == end;
}

bool readableFolder(const std::filesystem::path& folder, std::string& error) {
  std::error_code problem;
  if (!std::filesystem::is_directory(folder, problem)) {
    error = "cannot read the game's assets: " + folder.string() + ": " +
            (problem                                    ? problem.message()
             : std::filesystem::exists(folder, problem) ? "not a folder"
                                                        : "no such folder");
    return false;
  }
  // Opening the listing catches a folder that exists but may not be read, which is_directory()
  // alone accepts.
  std::filesystem::directory_iterator listing(folder, problem);
  if (problem) {
    error = "cannot read the game's assets: " + folder.string() + ": " + problem.message();
    return false;
  }
  return true;
}

}  // namespace

std::filesystem::path findAssetsFolder(const std::filesystem::path& executable,
                                       const AssetsPlaces& places) {
  const auto installed = (executable.parent_path() / places.installed).lexically_normal();
  std::error_code error;
  if (std::filesystem::exists(installed, error)) return installed;
  if (isWithin(executable, places.buildFolder)) return places.sourceAssets;
  // Returned though it was not found, so that a later check names the install path as the one
  // missing.
  return installed;
}

const std::filesystem::path& assetsFolder() {
  static const std::filesystem::path folder = [] {
    const AssetsPlaces places{.installed = BRISOLDE_INSTALLED_ASSETS,
                              .buildFolder = BRISOLDE_BUILD_DIR,
                              .sourceAssets = BRISOLDE_SOURCE_ASSETS_DIR};
    std::error_code error;
    const auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
    // Without /proc the executable's place is unknown; the build's own tree is all there is.
    return error ? places.sourceAssets : findAssetsFolder(executable, places);
  }();
  return folder;
}

bool checkAssetsFolder(const std::filesystem::path& folder, bool withArt, std::string& error) {
  if (!readableFolder(folder, error)) return false;
  if (withArt && !readableFolder(folder / "art", error)) return false;
  return readableFolder(folder / "sounds", error);
}

}  // namespace app
