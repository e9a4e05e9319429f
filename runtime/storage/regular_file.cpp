/*
 * Guards file access against paths that lead to something other than an ordinary file. Reading
 * opens the path first and then inspects the open descriptor, so the checks and the reads concern
 * the same file even if the path changes meanwhile. The check before a replacement looks only at
 * the path and opens nothing.
 */
#include "runtime/storage/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <system_error>

namespace rt {
namespace {

IoStatus failed(std::string_view action, const std::filesystem::path& file, int error) {
  return IoStatus::failure(
      std::string(action) + " " + file.string() + ": " + std::generic_category().message(error),
      error == ENOENT);
}

IoStatus tooLong(const std::filesystem::path& file, std::size_t most) {
  return IoStatus::failure(file.string() + " is longer than " + std::to_string(most) +
                           " bytes, the most it may hold");
}

// Call it only after S_ISREG has failed: whatever the tests don't match, a regular file included,
// comes out as "a device".
const char* kindOf(mode_t mode) {
  return S_ISDIR(mode)    ? "a folder"
         : S_ISLNK(mode)  ? "a symbolic link"
         : S_ISFIFO(mode) ? "a pipe"
         : S_ISSOCK(mode) ? "a socket"
                          : "a device";
}

// Owns the descriptor, so that each early return of the reader closes it.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

IoResult<std::string> readRegularFile(const std::filesystem::path& file, std::size_t most) {
  // Without O_NONBLOCK, opening a pipe waits for a writer that may never come.
  const Descriptor fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (fd.get() < 0) return failed("open", file, errno);
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) return failed("look at", file, errno);
  if (!S_ISREG(info.st_mode)) {
    return IoStatus::failure(file.string() + " is not a regular file but " + kindOf(info.st_mode));
  }
  // The sign is tested first, since a negative size would turn into a huge one in the cast.
  if (info.st_size < 0 || static_cast<std::uintmax_t>(info.st_size) > most)
    return tooLong(file, most);
  // The reported size is only a first guess; the loop reads until the end of the file, wherever
  // that is by then.
  std::string content(static_cast<std::size_t>(info.st_size), '\0');
  std::size_t have = 0;
  for (;;) {
    // With `most` 10 and a file of 10 bytes, the buffer grows to 11 and the next read returns 0,
    // which is success; if an eleventh byte arrives, `have` is 11 and the file is refused.
    if (have > most) return tooLong(file, most);
    // Room for one byte more than allowed, so that a file that grew is seen.
    if (have == content.size()) content.resize(std::min(most + 1, have * 2 + 4096));
    const ssize_t got = ::read(fd.get(), content.data() + have, content.size() - have);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return failed("read", file, errno);
    if (got == 0) break;
    have += static_cast<std::size_t>(got);
  }
  // Cuts off the spare room that no read has filled.
  content.resize(have);
  return content;
}

IoStatus checkReplaceable(const std::filesystem::path& file) {
  struct stat info {};
  // lstat does not follow a symbolic link, so the link itself is reported and not the file it
  // points to.
  if (::lstat(file.c_str(), &info) != 0)
    return errno == ENOENT ? IoStatus() : failed("look at", file, errno);
  if (S_ISREG(info.st_mode)) return {};
  return IoStatus::failure(file.string() + " is " + kindOf(info.st_mode) +
                           ", not a regular file; it is left as it is");
}

}  // namespace rt
