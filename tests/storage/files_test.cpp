/*
 * Exercises Files on a real temporary folder, from the check of a relative path to the bytes on
 * disk. A call names a device folder and a path inside it; a path that fails the check stops there
 * with a log line, and one that passes lands under that device folder's own subfolder. Some tests
 * look at the result with std::filesystem as well as through Files, so that a stray file shows
 * too.
 */
#include "runtime/storage/files.h"

#include <gtest/gtest.h>

#include "runtime/debug_log.h"
#include "runtime/storage/posix_file_io.h"
#include "tests/support/temp_folder.h"

namespace rt {
namespace {

namespace fs = std::filesystem;

// The members must stay in this order, because files is built from io and from the path of temp.
class FilesTest : public testing::Test {
 protected:
  test::TempFolder temp;
  PosixFileIo io;
  Files files{io, DeviceFolders::underDataDir(temp.path())};
};

// Paths may come from a server: none of these may reach the disk, in any folder.
TEST_F(FilesTest, RefusesPathsThatLeadOutOrNameNoFile) {
  // The last entry is given its length, since a plain literal would end at the zero byte and leave
  // the ordinary name a. The one before it is refused although it would resolve to x inside the
  // folder.
  const std::string refused[] = {"../x",
                                 "a/../../x",
                                 "/etc/passwd",
                                 "",
                                 "a/..",
                                 "..",
                                 "/",
                                 ".",
                                 "./",
                                 ".//./",
                                 "vexo/.privacy.ptx.tmp",
                                 ".tmp/../x",
                                 std::string("a\0b", 3)};
  for (DeviceFolder folder : {DeviceFolder::AppStorage, DeviceFolder::Documents, DeviceFolder::Home,
                              DeviceFolder::Pictures}) {
    for (const std::string& path : refused) {
      SCOPED_TRACE("\"" + path + "\"");
      LogCapture log;
      EXPECT_FALSE(files.write(folder, path, "x"));
      EXPECT_EQ(files.read(folder, path), std::nullopt);
      EXPECT_FALSE(files.exists(folder, path));
      EXPECT_FALSE(files.createFolders(folder, path));
      EXPECT_EQ(files.resolve(folder, path), std::nullopt);
      // One line for each of the five calls above; the capture is new for each path, so nothing
      // carries over.
      EXPECT_EQ(log.lines().size(), 5u);
      EXPECT_TRUE(log.contains("[runtime] storage: path \"")) << "no log line";
    }
  }
  EXPECT_TRUE(fs::is_empty(temp.path())) << "a refused path touched the disk";
}

TEST_F(FilesTest, AWriteMakesTheFoldersOnTheWay) {
  ASSERT_TRUE(files.write(DeviceFolder::AppStorage, "vexo/deep/privacy.ptx", "accepted"));
  ASSERT_TRUE(files.write(DeviceFolder::Home, "vexo/deep/privacy.ptx", "at home"));

  EXPECT_EQ(files.read(DeviceFolder::AppStorage, "vexo/deep/privacy.ptx"), "accepted");
  EXPECT_EQ(files.read(DeviceFolder::Home, "vexo/deep/privacy.ptx"), "at home");
  EXPECT_EQ(files.read(DeviceFolder::Documents, "vexo/deep/privacy.ptx"), std::nullopt);
  EXPECT_TRUE(fs::is_regular_file(temp.path() / "app/vexo/deep/privacy.ptx"));
  EXPECT_TRUE(files.exists(DeviceFolder::AppStorage, "vexo/deep"));
}

TEST_F(FilesTest, AWriteReplacesTheWholeFileAndLeavesNothingElse) {
  // Longer than the text that follows, so that an overwrite without truncation would leave a
  // visible tail.
  ASSERT_TRUE(files.write(DeviceFolder::Documents, "list.txt", "a much longer old list"));
  ASSERT_TRUE(files.write(DeviceFolder::Documents, "list.txt", "new"));
  EXPECT_EQ(files.read(DeviceFolder::Documents, "list.txt"), "new");
  std::vector<fs::path> names;
  for (const auto& entry : fs::directory_iterator(temp.path() / "documents")) {
    names.push_back(entry.path().filename());
  }
  EXPECT_EQ(names, std::vector<fs::path>{"list.txt"});
}

TEST_F(FilesTest, ExtraSlashesAndDotsAreHarmless) {
  ASSERT_TRUE(files.write(DeviceFolder::AppStorage, "./a//b/./c.txt", "c"));
  EXPECT_EQ(files.read(DeviceFolder::AppStorage, "a/b/c.txt"), "c");
  EXPECT_EQ(files.resolve(DeviceFolder::AppStorage, "a//b/./c.txt"), temp.path() / "app/a/b/c.txt");
}

TEST_F(FilesTest, AMissingFileReadsAsNothingQuietly) {
  LogCapture log;
  EXPECT_EQ(files.read(DeviceFolder::AppStorage, "vexo/privacy.ptx"), std::nullopt);
  EXPECT_FALSE(files.exists(DeviceFolder::AppStorage, "vexo/privacy.ptx"));
  // front() is reached only when the check fails, as gtest evaluates the streamed message only
  // then, so an empty list is never asked for its first line.
  EXPECT_TRUE(log.lines().empty()) << log.lines().front();
}

TEST_F(FilesTest, AWriteThatCannotBeDoneSaysSoAndKeepsWhatIsThere) {
  ASSERT_TRUE(files.write(DeviceFolder::AppStorage, "vexo", "a file, not a folder"));
  LogCapture log;

  EXPECT_FALSE(files.write(DeviceFolder::AppStorage, "vexo/privacy.ptx", "x"));
  EXPECT_FALSE(files.createFolders(DeviceFolder::AppStorage, "vexo/cache"));

  EXPECT_TRUE(log.contains("cannot write vexo/privacy.ptx"));
  EXPECT_EQ(files.read(DeviceFolder::AppStorage, "vexo"), "a file, not a folder");
}

TEST_F(FilesTest, AFileThatCannotBeReadIsLogged) {
  // A folder under the file's name exists but cannot be read as a file, so unlike a missing file
  // it has to be logged.
  ASSERT_TRUE(files.createFolders(DeviceFolder::AppStorage, "vexo/privacy.ptx"));
  LogCapture log;
  EXPECT_EQ(files.read(DeviceFolder::AppStorage, "vexo/privacy.ptx"), std::nullopt);
  EXPECT_TRUE(log.contains("Is a directory"));
}

}  // namespace
}  // namespace rt
