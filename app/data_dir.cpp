/*
 * Creates a folder and its missing parents, and turns a filesystem error into a sentence instead
 * of an exception.
 */
#include "app/data_dir.h"

#include <system_error>

namespace app {

bool makeDataDir(const std::filesystem::path& dir, std::string& error) {
  std::error_code problem;
  std::filesystem::create_directories(dir, problem);
  if (!problem) return true;
  error = "cannot make the data folder " + dir.string() + ": " + problem.message();
  return false;
}

}  // namespace app
