/*
 * Looks a variable up in the process's environment and, for HOME alone, asks the password database
 * when it is unset.
 */
#include "runtime/storage/environment.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace rt {
namespace {

std::optional<std::string> homeFromPasswordDatabase() {
  long suggested = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  // sysconf gives -1 when the system states no size, hence the fixed one.
  std::vector<char> buffer(suggested > 0 ? static_cast<size_t>(suggested) : 16384);
  passwd entry{};
  passwd* found = nullptr;
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found ||
      !found->pw_dir) {
    return std::nullopt;
  }
  // pw_dir points into buffer, which ends with this function, so the text is copied.
  return std::string(found->pw_dir);
}

}  // namespace

std::optional<std::string> SystemEnvironment::variable(std::string_view name) const {
  const std::string key(name);
  if (const char* value = std::getenv(key.c_str())) return std::string(value);
  if (key == "HOME") return homeFromPasswordDatabase();
  return std::nullopt;
}

}  // namespace rt
