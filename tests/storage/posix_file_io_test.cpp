/*
 * Exercises PosixFileIo in a real temporary folder, and writeFileAtomically on top of it. Files
 * are mostly made by writeWhole, which goes through open, write, flush and close, and read back by
 * slurp, which bypasses the class so that a fault in its reading cannot hide one in its writing.
 * Failures come back as statuses, and the tests look into their text for the path and the system's
 * reason.
 */
#include "runtime/storage/posix_file_io.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>

#include "runtime/storage/atomic_file.h"
#include "tests/support/temp_folder.h"

namespace rt {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;

// Reads in binary mode, without the class under test. A file that cannot be opened gives an empty
// string, so this cannot tell a missing file from an empty one.
std::string slurp(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class PosixFileIoTest : public testing::Test {
 protected:
  // Stops at the first step that fails and returns that step's status. Close comes last because a
  // closed file refuses a flush, and its status is returned because the system may report a failed
  // write only then.
  IoStatus writeWhole(const fs::path& file, std::string_view bytes) {
    IoResult<std::unique_ptr<WritableFile>> opened = io.openForWriting(file);
    if (!opened.ok()) return opened.status();
    if (IoStatus status = opened.value()->write(bytes); !status.ok()) return status;
    if (IoStatus status = opened.value()->flush(); !status.ok()) return status;
    return opened.value()->close();
  }

  TempFolder temp;
  PosixFileIo io;
};

// The multiplier 7 is odd, so the pattern runs through all 256 byte values, zero and line ends
// included, before it repeats. A piece lost or written twice shifts the rest unless its length is
// a multiple of 256.
TEST_F(PosixFileIoTest, WritesAndReadsEveryByteOfALargeFile) {
  std::string bytes;
  for (int i = 0; i < 3'000'000; ++i)
    bytes += static_cast<char>(i * 7 % 256);
  const fs::path file = temp.path() / "big.bin";

  ASSERT_TRUE(writeWhole(file, bytes).ok());
  IoResult<std::string> read = io.readFile(file);

  ASSERT_TRUE(read.ok()) << read.status().message();
  EXPECT_EQ(read.value(), bytes);
}

TEST_F(PosixFileIoTest, OpeningAFileForWritingEmptiesIt) {
  const fs::path file = temp.path() / "loc.json";
  ASSERT_TRUE(writeWhole(file, "a long old content").ok());
  // Without truncation the shorter content would cover only the start and leave "newong old
  // content".
  ASSERT_TRUE(writeWhole(file, "new").ok());
  EXPECT_EQ(slurp(file), "new");
}

TEST_F(PosixFileIoTest, AClosedFileRefusesMore) {
  IoResult<std::unique_ptr<WritableFile>> opened = io.openForWriting(temp.path() / "f");
  ASSERT_TRUE(opened.ok());
  ASSERT_TRUE(opened.value()->close().ok());
  EXPECT_FALSE(opened.value()->write("x").ok());
  EXPECT_FALSE(opened.value()->flush().ok());
  // A second close must fail in the class itself: the system may already have given the old
  // descriptor number to another file.
  EXPECT_FALSE(opened.value()->close().ok());
}

// Unlike renameWithoutReplacing, a plain rename takes over a name in use, which is what replacing
// a file in one step depends on.
TEST_F(PosixFileIoTest, RenameReplacesTheFileAtTheNewName) {
  ASSERT_TRUE(writeWhole(temp.path() / "new", "new").ok());
  ASSERT_TRUE(writeWhole(temp.path() / "old", "old").ok());

  ASSERT_TRUE(io.rename(temp.path() / "new", temp.path() / "old").ok());
  ASSERT_TRUE(io.flushFolder(temp.path()).ok());

  EXPECT_EQ(slurp(temp.path() / "old"), "new");
  EXPECT_FALSE(io.exists(temp.path() / "new"));
}

TEST_F(PosixFileIoTest, FoldersAreMadeListedAndRemoved) {
  const fs::path deep = temp.path() / "a" / "b" / "c";
  ASSERT_TRUE(io.createFolders(deep).ok());
  ASSERT_TRUE(io.createFolders(deep).ok()) << "a folder that is there already is fine";
  ASSERT_TRUE(writeWhole(temp.path() / "a" / "z.txt", "z").ok());
  ASSERT_TRUE(writeWhole(temp.path() / "a" / ".hidden", "h").ok());

  // Names come back without their folder, sorted by byte, hidden ones included and "." and ".."
  // left out. The folder b is listed beside the files, but not what lies inside it.
  IoResult<std::vector<std::string>> names = io.listFolder(temp.path() / "a");
  ASSERT_TRUE(names.ok());
  EXPECT_EQ(names.value(), (std::vector<std::string>{".hidden", "b", "z.txt"}));

  EXPECT_TRUE(io.exists(deep));
  // Removes only c, the last part of the path. The folder a still holds b and .hidden, so the
  // removal at the end must fail: remove does not work through a folder's contents.
  EXPECT_TRUE(io.remove(deep).ok());
  EXPECT_TRUE(io.remove(temp.path() / "a" / "z.txt").ok());
  EXPECT_FALSE(io.exists(deep));
  EXPECT_FALSE(io.exists(temp.path() / "a" / "z.txt"));
  EXPECT_FALSE(io.remove(temp.path() / "a").ok()) << "a folder with files in it stays";
}

TEST_F(PosixFileIoTest, FoldersCannotBeMadeThroughAFile) {
  ASSERT_TRUE(writeWhole(temp.path() / "file", "x").ok());
  IoStatus status = io.createFolders(temp.path() / "file" / "sub");
  EXPECT_FALSE(status.ok());
  // The search accepts a message that names the blocking file or the longer path below it, since
  // the first is the beginning of the second.
  EXPECT_NE(status.message().find((temp.path() / "file").string()), std::string::npos)
      << status.message();
}

// Every failure names the path and the system's reason, and tells a missing path apart.
TEST_F(PosixFileIoTest, FailuresNameThePathAndTheReason) {
  // The parent folder is missing as well; otherwise opening for writing would simply create the
  // file and not fail.
  const fs::path missing = temp.path() / "nowhere" / "x";
  struct Case {
    const char* what;
    std::function<IoStatus()> call;
    bool missing;
  };
  const Case cases[] = {
      {"read", [&] { return io.readFile(missing).status(); }, true},
      {"open", [&] { return io.openForWriting(missing).status(); }, true},
      {"rename", [&] { return io.rename(missing, temp.path() / "y"); }, true},
      {"flush folder", [&] { return io.flushFolder(missing); }, true},
      {"remove", [&] { return io.remove(missing); }, true},
      {"list", [&] { return io.listFolder(missing).status(); }, true},
      {"read a folder", [&] { return io.readFile(temp.path()).status(); }, false},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    IoStatus status = test.call();
    EXPECT_FALSE(status.ok());
    EXPECT_EQ(status.missing(), test.missing);
    // The one case that is not about a missing path reads the temporary folder itself, so both the
    // expected path and the expected reason follow from the same flag.
    const std::string named = test.missing ? missing.string() : temp.path().string();
    EXPECT_NE(status.message().find(named), std::string::npos) << status.message();
    const char* reason = test.missing ? "No such file or directory" : "Is a directory";
    EXPECT_NE(status.message().find(reason), std::string::npos) << status.message();
  }
}

// On Linux /dev/full can be opened, but each write to it fails for lack of space, so the error has
// to come from the write and not from the open.
TEST_F(PosixFileIoTest, AFullDiskIsAFailureThatSaysSo) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "this system has no /dev/full";
  IoResult<std::unique_ptr<WritableFile>> opened = io.openForWriting("/dev/full");
  ASSERT_TRUE(opened.ok()) << opened.status().message();
  IoStatus status = opened.value()->write(std::string(100'000, 'x'));
  EXPECT_FALSE(status.ok());
  EXPECT_NE(status.message().find("/dev/full: No space left on device"), std::string::npos)
      << status.message();
}

TEST_F(PosixFileIoTest, AnAtomicWriteLeavesOnlyTheNewFile) {
  const fs::path file = temp.path() / "loc.json";
  ASSERT_TRUE(writeFileAtomically(io, file, "old").ok());
  ASSERT_TRUE(writeFileAtomically(io, file, "new").ok());

  EXPECT_EQ(slurp(file), "new");
  IoResult<std::vector<std::string>> names = io.listFolder(temp.path());
  ASSERT_TRUE(names.ok());
  // An exact listing after two writes shows that neither left its temporary file behind.
  EXPECT_EQ(names.value(), std::vector<std::string>{"loc.json"});
}

TEST_F(PosixFileIoTest, AnAtomicWriteThatCannotRenameKeepsTheOldFileAndNoTemporary) {
  // A folder in the file's place: the new content cannot be renamed over it.
  ASSERT_TRUE(io.createFolders(temp.path() / "taken").ok());
  IoStatus status = writeFileAtomically(io, temp.path() / "taken", "new");
  EXPECT_FALSE(status.ok());
  EXPECT_TRUE(fs::is_directory(temp.path() / "taken"));
  // A file cannot be renamed over a folder, so the failed write has to clear away its own
  // temporary file, looked for here under .taken.tmp.
  EXPECT_FALSE(fs::exists(temp.path() / ".taken.tmp"));
}

}  // namespace
}  // namespace rt
