#pragma once

#include <filesystem>
#include <string>

namespace app {

// Makes the folder given as --data-dir, with its parents, when it is missing. False when it
// cannot be made or is not a folder, with `error` naming it and saying why.
bool makeDataDir(const std::filesystem::path& dir, std::string& error);

}  // namespace app
