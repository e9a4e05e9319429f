/*
 * Settles where app storage, documents, pictures and home are, from environment variables and the
 * text of user-dirs.dirs. ofDevice finds home first, since the defaults of the other three and
 * "$HOME" inside that file build on it. It then runs the file's content through
 * userDirFromUserDirs once per key, which tries userDirLine on each line. Whatever is unset or
 * unreadable gives way to a default, so the caller gets four paths in any case. No folder is
 * created here or checked for being there.
 */
#include "runtime/storage/device_folders.h"

#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "runtime/debug_log.h"

namespace rt {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kDocumentsKey = "XDG_DOCUMENTS_DIR";
constexpr std::string_view kPicturesKey = "XDG_PICTURES_DIR";

// An XDG variable's folder; none when unset, empty or relative (the XDG rules ignore those).
std::optional<fs::path> absoluteVariable(const Environment& environment, std::string_view name) {
  std::optional<std::string> value = environment.variable(name);
  if (!value || value->empty() || value->front() != '/') return std::nullopt;
  return fs::path(*value);
}

fs::path homeFolder(const Environment& environment) {
  if (std::optional<fs::path> home = absoluteVariable(environment, "HOME")) return *home;
  // The overload with an error code does not throw when the working directory is gone; "." then
  // serves as the base.
  std::error_code error;
  fs::path current = fs::current_path(error);
  if (error) current = ".";
  debugLog("[runtime] storage: no home folder known (HOME is unset or relative), using " +
           current.string());
  return current;
}

std::string_view skipBlanks(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
    text.remove_prefix(1);
  return text;
}

// The folder of one line `KEY="$HOME/Docs"` (a quoted absolute path or one under "$HOME",
// backslash escapes as xdg-user-dirs writes them); none when the line is not one.
std::optional<fs::path> userDirLine(std::string_view line, std::string_view key,
                                    const fs::path& home) {
  line = skipBlanks(line);
  if (!line.starts_with(key)) return std::nullopt;
  // A longer name such as XDG_DOCUMENTS_DIR_OLD passes the test above but leaves "_OLD=...", which
  // fails the test for '=' below.
  line = skipBlanks(line.substr(key.size()));
  if (!line.starts_with('=')) return std::nullopt;
  line = skipBlanks(line.substr(1));
  if (!line.starts_with('"')) return std::nullopt;
  line.remove_prefix(1);
  std::string value;
  bool closed = false;
  for (size_t i = 0; i < line.size(); ++i) {
    // An escaped quote goes into the value instead of ending it. A backslash that ends the line is
    // kept as it is, and the missing closing quote then refuses the line.
    if (line[i] == '\\' && i + 1 < line.size()) {
      value += line[++i];
    } else if (line[i] == '"') {
      closed = true;
      break;
    } else {
      value += line[i];
    }
  }
  if (!closed) return std::nullopt;
  if (value.starts_with("$HOME")) {
    // 5 is the length of "$HOME": "$HOME/Docs" leaves "/Docs", while "$HOMEPAGE/x" leaves "PAGE/x"
    // and is refused.
    std::string_view rest = std::string_view(value).substr(5);
    if (!rest.empty() && rest.front() != '/') return std::nullopt;
    // Appending an absolute path to an fs::path replaces it, so home / "/Docs" would be just
    // "/Docs".
    while (rest.starts_with('/'))
      rest.remove_prefix(1);
    return rest.empty() ? home : home / rest;
  }
  if (value.starts_with('/')) return fs::path(value);
  return std::nullopt;
}

// The folder of `key` that `content` (a user-dirs.dirs) names; the last good line wins, as when
// the shell reads the file.
std::optional<fs::path> userDirFromUserDirs(std::string_view content, std::string_view key,
                                            const fs::path& home) {
  std::optional<fs::path> found;
  while (!content.empty()) {
    size_t end = content.find('\n');
    std::string_view line = content.substr(0, end);
    // Without the npos case, end + 1 would wrap to 0 on a last line with no newline and the loop
    // would never end.
    content.remove_prefix(end == std::string_view::npos ? content.size() : end + 1);
    if (std::optional<fs::path> folder = userDirLine(line, key, home)) {
      found = std::move(folder);
    } else if (skipBlanks(line).starts_with(key)) {
      debugLog("[runtime] storage: user-dirs.dirs: ignoring a line it cannot read: " +
               std::string(line));
    }
  }
  return found;
}

}  // namespace

const fs::path& DeviceFolders::of(DeviceFolder folder) const {
  switch (folder) {
    case DeviceFolder::AppStorage:
      return appStorage;
    case DeviceFolder::Documents:
      return documents;
    case DeviceFolder::Pictures:
      return pictures;
    case DeviceFolder::Home:
      break;
  }
  return home;
}

DeviceFolders DeviceFolders::ofDevice(const Environment& environment, FileIo& io) {
  DeviceFolders folders;
  folders.home = homeFolder(environment);
  folders.appStorage =
      absoluteVariable(environment, "XDG_DATA_HOME").value_or(folders.home / ".local/share") /
      "brisolde";

  const fs::path userDirs =
      absoluteVariable(environment, "XDG_CONFIG_HOME").value_or(folders.home / ".config") /
      "user-dirs.dirs";
  std::optional<fs::path> documents, pictures;
  IoResult<std::string> read = io.readFile(userDirs);
  if (read.ok()) {
    documents = userDirFromUserDirs(read.value(), kDocumentsKey, folders.home);
    pictures = userDirFromUserDirs(read.value(), kPicturesKey, folders.home);
  } else if (!read.status().missing()) {
    // Reached only for a real failure: a missing file is normal and gives the same defaults
    // without a log line.
    debugLog(
        "[runtime] storage: cannot read the user's folders, documents and pictures are in "
        "~/Documents and ~/Pictures: " +
        read.status().message());
  }
  folders.documents = documents.value_or(folders.home / "Documents");
  folders.pictures = pictures.value_or(folders.home / "Pictures");
  return folders;
}

DeviceFolders DeviceFolders::underDataDir(const fs::path& dataDir) {
  // Designated initializers must stand in the order in which the struct declares its members.
  return DeviceFolders{.appStorage = dataDir / "app",
                       .documents = dataDir / "documents",
                       .home = dataDir / "home",
                       .pictures = dataDir / "pictures"};
}

}  // namespace rt
