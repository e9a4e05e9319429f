// Reading a file that should be small and regular: anything else is refused at once.
#include "runtime/storage/regular_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "tests/support/temp_folder.h"

namespace rt {
namespace {

using test::TempFolder;
using ::testing::HasSubstr;

TEST(ReadRegularFile, ReadsAFileUpToTheLimitWhole) {
  TempFolder temp;
  // The limit itself is allowed: 100000 bytes pass with a limit of 100000. An empty file is a
  // success with an empty string, not a failure.
  for (const std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{100000}}) {
    const std::string bytes(size, 'x');
    const IoResult<std::string> read = readRegularFile(temp.write("f.txt", bytes), 100000);
    ASSERT_TRUE(read.ok()) << size << ": " << read.status().message();
    EXPECT_EQ(read.value(), bytes);
  }
}

// The limit here is 1000, so 1001 bytes is the shortest file that is too long. Each refusal must
// name both the path and its own reason.
TEST(ReadRegularFile, RefusesWhatIsNotASmallRegularFile) {
  TempFolder temp;
  const auto pipe = temp.path() / "pipe";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  const struct {
    const char* what;
    std::filesystem::path file;
    const char* said;
  } cases[] = {
      {"one byte too long", temp.write("long.txt", std::string(1001, 'x')), "longer than 1000"},
      {"missing", temp.path() / "missing.txt", "No such file"},
      {"a folder", temp.path(), "not a regular file but a folder"},
      // Nobody writes to it: a plain open would wait for ever.
      {"a pipe", pipe, "not a regular file but a pipe"},
      // Endless: a read to the end would fill the memory.
      {"endless", "/dev/zero", "not a regular file but a device"},
  };
  for (const auto& c : cases) {
    const IoResult<std::string> read = readRegularFile(c.file, 1000);
    EXPECT_FALSE(read.ok()) << c.what;
    EXPECT_THAT(read.status().message(), HasSubstr(c.file.string())) << c.what;
    EXPECT_THAT(read.status().message(), HasSubstr(c.said)) << c.what;
  }
  // A missing file can be told from the other refusals by its status, without searching the
  // message.
  EXPECT_TRUE(readRegularFile(temp.path() / "missing.txt", 1000).status().missing());
}

// A path with nothing at it passes, since there is nothing to lose.
TEST(CheckReplaceable, OnlyNothingOrARegularFileMayBeReplaced) {
  TempFolder temp;
  EXPECT_TRUE(checkReplaceable(temp.path() / "new.png").ok());
  EXPECT_TRUE(checkReplaceable(temp.write("old.png", "old")).ok());
  // The link points at old.png, which was accepted just above. It must still be refused, so the
  // check has to look at the link itself and not follow it to its target.
  const auto link = temp.path() / "link.png";
  std::filesystem::create_symlink(temp.path() / "old.png", link);
  const struct {
    std::filesystem::path file;
    const char* said;
  } refused[] = {{link, "is a symbolic link, not a regular file"},
                 {temp.path(), "is a folder, not a regular file"},
                 {"/dev/null", "is a device, not a regular file"}};
  // Path and reason are joined by a single space, so the message must carry them side by side, as
  // in "/dev/null is a device, not a regular file".
  for (const auto& c : refused)
    EXPECT_THAT(checkReplaceable(c.file).message(), HasSubstr(c.file.string() + " " + c.said));
}

}  // namespace
}  // namespace rt
