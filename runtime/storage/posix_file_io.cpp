#include "runtime/storage/posix_file_io.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <system_error>

namespace rt {
namespace {

namespace fs = std::filesystem;

IoStatus failed(std::string_view action, const fs::path& path, int error) {
  std::string message =
      std::string(action) + " " + path.string() + ": " + std::generic_category().message(error);
  return IoStatus::failure(std::move(message), error == ENOENT);
}

// As failed(), but something at the name is a failure that is taken().
IoStatus failedOrTaken(std::string_view action, const fs::path& path, int error) {
  if (error != EEXIST) return failed(action, path, error);
  return IoStatus::nameTaken(std::string(action) + " " + path.string() + ": " +
                             std::generic_category().message(error));
}

// Retries a call that a signal interrupted; any other outcome is the call's own.
template <class Call>
auto retryInterrupted(Call call) {
  for (;;) {
    auto result = call();
    if (result != -1 || errno != EINTR) return result;
  }
}

IoStatus syncDescriptor(int fd, std::string_view action, const fs::path& path) {
  if (retryInterrupted([&] { return ::fsync(fd); }) == 0) return {};
  return failed(action, path, errno);
}

class PosixWritableFile final : public WritableFile {
 public:
  PosixWritableFile(int fd, fs::path path) : fd_(fd), path_(std::move(path)) {}
  ~PosixWritableFile() override {
    if (fd_ >= 0) ::close(fd_);
  }
  PosixWritableFile(const PosixWritableFile&) = delete;
  PosixWritableFile& operator=(const PosixWritableFile&) = delete;

  IoStatus write(std::string_view bytes) override {
    if (fd_ < 0) return closedFailure("write");
    while (!bytes.empty()) {
      ssize_t written = retryInterrupted([&] { return ::write(fd_, bytes.data(), bytes.size()); });
      if (written < 0) return failed("write", path_, errno);
      // A regular file that takes no bytes at all has no room left.
      if (written == 0) return failed("write", path_, ENOSPC);
      bytes.remove_prefix(static_cast<size_t>(written));
    }
    return {};
  }

  IoStatus flush() override {
    if (fd_ < 0) return closedFailure("flush");
    return syncDescriptor(fd_, "flush", path_);
  }

  IoStatus close() override {
    if (fd_ < 0) return closedFailure("close");
    int result = ::close(fd_);
    fd_ = -1;
    // On Linux the descriptor is gone even when close was interrupted; retrying could close a
    // descriptor that another open has since been given.
    if (result != 0 && errno != EINTR) return failed("close", path_, errno);
    return {};
  }

 private:
  IoStatus closedFailure(std::string_view action) const {
    return IoStatus::failure(std::string(action) + " " + path_.string() + ": already closed");
  }

  int fd_;
  fs::path path_;
};

}  // namespace

IoResult<std::unique_ptr<WritableFile>> PosixFileIo::openForWriting(const fs::path& file) {
  int fd = retryInterrupted(
      [&] { return ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666); });
  if (fd < 0) return failed("open", file, errno);
  return std::unique_ptr<WritableFile>(std::make_unique<PosixWritableFile>(fd, file));
}

IoResult<std::unique_ptr<WritableFile>> PosixFileIo::createForWriting(const fs::path& file) {
  int fd = retryInterrupted(
      [&] { return ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666); });
  if (fd < 0) {
    const int error = errno;
    return failedOrTaken("create", file, error);
  }
  return std::unique_ptr<WritableFile>(std::make_unique<PosixWritableFile>(fd, file));
}

IoStatus PosixFileIo::rename(const fs::path& from, const fs::path& to) {
  if (::rename(from.c_str(), to.c_str()) == 0) return {};
  return failed("rename", from.string() + " to " + to.string(), errno);
}

IoStatus PosixFileIo::renameWithoutReplacing(const fs::path& from, const fs::path& to) {
  const fs::path both = from.string() + " to " + to.string();
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return {};
  int error = errno;
  if (error != EINVAL && error != ENOSYS) return failedOrTaken("rename", both, error);
  // This file system renames only by replacing; a second name for the file never replaces.
  if (::link(from.c_str(), to.c_str()) != 0) {
    error = errno;
    return failedOrTaken("link", both, error);
  }
  // The file has its new name now; an old name that stays behind is only a second way to it.
  ::unlink(from.c_str());
  return {};
}

IoStatus PosixFileIo::flushFolder(const fs::path& folder) {
  int fd =
      retryInterrupted([&] { return ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); });
  if (fd < 0) return failed("open folder", folder, errno);
  int result = retryInterrupted([&] { return ::fsync(fd); });
  int error = errno;
  ::close(fd);
  // Some file systems cannot flush a folder at all (EINVAL); there is nothing more to do there.
  if (result == 0 || error == EINVAL) return {};
  return failed("flush folder", folder, error);
}

IoResult<std::string> PosixFileIo::readFile(const fs::path& file) {
  int fd = retryInterrupted([&] { return ::open(file.c_str(), O_RDONLY | O_CLOEXEC); });
  if (fd < 0) return failed("open", file, errno);
  std::string content;
  struct stat info {};
  if (::fstat(fd, &info) == 0 && info.st_size > 0)
    content.reserve(static_cast<size_t>(info.st_size));
  char buffer[16384];
  for (;;) {
    ssize_t got = retryInterrupted([&] { return ::read(fd, buffer, sizeof buffer); });
    if (got < 0) {
      int error = errno;
      ::close(fd);
      return failed("read", file, error);
    }
    if (got == 0) break;
    content.append(buffer, static_cast<size_t>(got));
  }
  ::close(fd);
  return content;
}

IoStatus PosixFileIo::createFolders(const fs::path& folder) {
  fs::path current;
  for (const fs::path& component : folder) {
    current /= component;
    if (component.empty() || component == component.root_directory()) continue;
    if (::mkdir(current.c_str(), 0777) == 0) {
      // The new folder's name lives in its parent: flush that, or a power cut can lose it.
      fs::path parent = current.parent_path();
      IoStatus flushed = flushFolder(parent.empty() ? fs::path(".") : parent);
      if (!flushed.ok()) return flushed;
      continue;
    }
    int error = errno;
    struct stat info {};
    if (error == EEXIST && ::stat(current.c_str(), &info) == 0) {
      if (S_ISDIR(info.st_mode)) continue;
      return failed("create folder", current, ENOTDIR);
    }
    return failed("create folder", current, error);
  }
  return {};
}

bool PosixFileIo::exists(const fs::path& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0;
}

IoStatus PosixFileIo::remove(const fs::path& path) {
  if (std::remove(path.c_str()) == 0) return {};
  return failed("remove", path, errno);
}

IoResult<std::vector<std::string>> PosixFileIo::listFolder(const fs::path& folder) {
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return failed("list folder", folder, errno);
  std::vector<std::string> names;
  for (;;) {
    errno = 0;
    const dirent* entry = ::readdir(dir);
    if (!entry) break;
    std::string_view name = entry->d_name;
    if (name != "." && name != "..") names.emplace_back(name);
  }
  int error = errno;
  ::closedir(dir);
  if (error != 0) return failed("list folder", folder, error);
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace rt
