/*
 * Turns a "file:" address into a local path, or into none at the first broken rule. The scheme and
 * host are checked and stripped first, then the rest is decoded, and the folder and dot-step
 * checks run on the decoded text, so that "%2e%2e" is refused just like "..".
 */
#include "runtime/device/file_uri.h"

#include <string>

#include "runtime/ascii.h"

namespace rt {
namespace {

// What a path may hold unescaped: unreserved characters, sub-delimiters, ":", "@" and "/".
bool isPathCharacter(char c) {
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
  return std::string_view("-._~!$&'()*+,;=:@/").find(c) != std::string_view::npos;
}

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// `path` with its escapes decoded; none when it breaks a rule above.
std::optional<std::string> decodedPath(std::string_view path) {
  std::string decoded;
  decoded.reserve(path.size());
  for (std::size_t i = 0; i < path.size(); ++i) {
    const char c = path[i];
    if (c != '%') {
      // "?" and "#" are not path characters, so a query or a fragment ends here too.
      if (!isPathCharacter(c)) return std::nullopt;
      decoded += c;
      continue;
    }
    // An escape needs two characters after the "%": "%4" at the end of the path is refused before
    // anything past it is read.
    if (i + 2 >= path.size()) return std::nullopt;
    const int high = hexValue(path[i + 1]), low = hexValue(path[i + 2]);
    if (high < 0 || low < 0) return std::nullopt;
    // "%20" gives 2 * 16 + 0 = 32, a space.
    const char byte = static_cast<char>(high * 16 + low);
    if (byte == '\0' || byte == '/') return std::nullopt;
    decoded += byte;
    i += 2;
  }
  return decoded;
}

// Whether every step of an absolute path names something, and the last one a file.
bool namesAFile(std::string_view path) {
  if (path.empty() || path.front() != '/' || path.back() == '/') return false;
  std::size_t start = 1;
  while (start <= path.size()) {
    // Starts after the leading slash and takes one step at a time; the last step runs to the end
    // of the path.
    std::size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    const std::string_view step = path.substr(start, end - start);
    if (step == "." || step == "..") return false;
    start = end + 1;
  }
  return true;
}

}  // namespace

std::optional<std::filesystem::path> localFileOfUri(std::string_view uri) {
  constexpr std::string_view kScheme = "file:";
  if (asciiLowered(uri.substr(0, kScheme.size())) != kScheme) return std::nullopt;
  std::string_view rest = uri.substr(kScheme.size());
  if (rest.starts_with("//")) {
    rest.remove_prefix(2);
    const std::size_t slash = rest.find('/');
    // After "//" comes a host, which may be empty but must be followed by a slash, the start of
    // the path.
    if (slash == std::string_view::npos) return std::nullopt;
    const std::string_view host = rest.substr(0, slash);
    if (!host.empty() && asciiLowered(host) != "localhost") return std::nullopt;
    rest.remove_prefix(slash);
  }
  if (!rest.starts_with('/')) return std::nullopt;
  std::optional<std::string> path = decodedPath(rest);
  if (!path || !namesAFile(*path)) return std::nullopt;
  return std::filesystem::path(*path);
}

}  // namespace rt
