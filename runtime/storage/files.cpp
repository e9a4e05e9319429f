/*
 * Reads and writes whole files below the device folders. read, write, createFolders and exists
 * first go through resolve, which has relativeComponents check and rebuild the path, and they hand
 * only its result to FileIo; a refused path ends there with false or no value. In read, write and
 * createFolders a disk failure comes back as an IoStatus and becomes a log line plus that same
 * false or none.
 */
#include "runtime/storage/files.h"

#include "runtime/debug_log.h"
#include "runtime/storage/atomic_file.h"

namespace rt {
namespace {

namespace fs = std::filesystem;

std::nullopt_t refuse(std::string_view path, std::string_view why) {
  // A path can be of any length, so only its first 200 bytes are logged.
  debugLog("[runtime] storage: path \"" + std::string(path.substr(0, 200)) +
           "\" refused: " + std::string(why));
  return std::nullopt;
}

// The components of a relative path with "" and "." dropped; none (logged) when it is refused.
std::optional<fs::path> relativeComponents(std::string_view path) {
  if (path.empty()) return refuse(path, "it is empty");
  if (path.front() == '/') return refuse(path, "it is absolute");
  // System calls take a path as ending at its first zero byte, so the disk would see another name
  // than the one checked here.
  if (path.find('\0') != std::string_view::npos) {
    return refuse(path, "it holds a zero byte");
  }
  fs::path components;
  std::string_view rest = path;
  while (!rest.empty()) {
    size_t end = rest.find('/');
    std::string_view component = rest.substr(0, end);
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    // "vexo//./a.ptx" becomes "vexo/a.ptx".
    if (component.empty() || component == ".") continue;
    // Refused even where it would stay inside, as in "a/../b".
    if (component == "..") return refuse(path, "it leads out with \"..\"");
    if (isTemporaryName(component)) {
      return refuse(path, "it names a temporary file of storage");
    }
    components /= component;
  }
  // Paths such as "." or "./" lose all their components and would otherwise mean the device folder
  // itself.
  if (components.empty()) return refuse(path, "it names no file");
  return components;
}

}  // namespace

Files::Files(FileIo& io, DeviceFolders folders) : io_(io), folders_(std::move(folders)) {}

std::optional<fs::path> Files::resolve(DeviceFolder folder, std::string_view path) const {
  std::optional<fs::path> components = relativeComponents(path);
  if (!components) return std::nullopt;
  return folders_.of(folder) / *components;
}

std::optional<std::string> Files::read(DeviceFolder folder, std::string_view path) {
  std::optional<fs::path> file = resolve(folder, path);
  if (!file) return std::nullopt;
  IoResult<std::string> read = io_.readFile(*file);
  if (read.ok()) return std::move(read.value());
  if (!read.status().missing()) debugLog("[runtime] storage: " + read.status().message());
  return std::nullopt;
}

bool Files::write(DeviceFolder folder, std::string_view path, std::string_view bytes) {
  std::optional<fs::path> file = resolve(folder, path);
  if (!file) return false;
  // writeFileAtomically needs the folder to exist already.
  IoStatus status = io_.createFolders(file->parent_path());
  if (status.ok()) status = writeFileAtomically(io_, *file, bytes);
  if (status.ok()) return true;
  debugLog("[runtime] storage: cannot write " + std::string(path) + ": " + status.message());
  return false;
}

bool Files::createFolders(DeviceFolder folder, std::string_view path) {
  std::optional<fs::path> target = resolve(folder, path);
  if (!target) return false;
  if (IoStatus status = io_.createFolders(*target); !status.ok()) {
    debugLog("[runtime] storage: " + status.message());
    return false;
  }
  return true;
}

bool Files::exists(DeviceFolder folder, std::string_view path) {
  std::optional<fs::path> target = resolve(folder, path);
  return target && io_.exists(*target);
}

}  // namespace rt
