/*
 * Checks the in-memory disk that the store tests rely on, by playing out writes that skip a step
 * and looking at what a reboot leaves. A test starts from one file that is already on the disk
 * itself, makes its FileIo calls, then cuts the power or sets a fault. What survives is mostly
 * read with contentOf and namesIn, which are not counted as calls and so do not disturb the
 * schedule.
 */
#include "tests/storage/fault_file_io.h"

#include <gtest/gtest.h>

namespace rt::test {
namespace {

// The crash tests are only as good as the power cuts they model: these show that the fault layer
// catches the ways of writing a file that a real power cut punishes.
class FaultFileIoTest : public testing::Test {
 protected:
  void SetUp() override { disk.putFile("/d/file", "old content"); }

  // A failed open is recorded but does not end the test, and the null it then returns would be
  // dereferenced by the caller's next line.
  std::unique_ptr<WritableFile> open(const char* path) {
    IoResult<std::unique_ptr<WritableFile>> opened = disk.openForWriting(path);
    EXPECT_TRUE(opened.ok()) << opened.status().message();
    return opened.ok() ? std::move(opened.value()) : nullptr;
  }

  FaultFileIo disk;
};

TEST_F(FaultFileIoTest, RewritingInPlaceIsTornByACrash) {
  for (auto entries : {FaultFileIo::Entries::Lost, FaultFileIo::Entries::Kept}) {
    // Puts the flushed old file back, so that the second outcome does not start from the torn file
    // the first one left.
    SetUp();
    auto file = open("/d/file");
    ASSERT_TRUE(file->write("new content!").ok());
    disk.reboot(entries);
    // The 12 bytes written were never flushed, so the first 6 remain under either outcome.
    EXPECT_EQ(disk.contentOf("/d/file"), "new co");
  }
}

TEST_F(FaultFileIoTest, RenamingUnflushedBytesLeavesATornFile) {
  auto file = open("/d/.file.tmp");
  ASSERT_TRUE(file->write("new content!").ok());
  ASSERT_TRUE(file->close().ok());
  ASSERT_TRUE(disk.rename("/d/.file.tmp", "/d/file").ok());
  // This makes the rename durable but not the bytes behind it, which is why even Lost gives the
  // new, torn file.
  ASSERT_TRUE(disk.flushFolder("/d").ok());

  disk.reboot(FaultFileIo::Entries::Lost);

  EXPECT_EQ(disk.contentOf("/d/file"), "new co");
}

TEST_F(FaultFileIoTest, FolderEntriesThatWereNotFlushedMayBeLostOrKept) {
  auto file = open("/d/.file.tmp");
  ASSERT_TRUE(file->write("new").ok());
  ASSERT_TRUE(file->flush().ok());
  ASSERT_TRUE(disk.rename("/d/.file.tmp", "/d/file").ok());
  // The copy takes the whole disk state, so both outcomes are tried from the same moment.
  FaultFileIo kept = disk;

  disk.reboot(FaultFileIo::Entries::Lost);
  kept.reboot(FaultFileIo::Entries::Kept);

  EXPECT_EQ(disk.contentOf("/d/file"), "old content");
  EXPECT_EQ(disk.namesIn("/d"), std::vector<std::string>{"file"});
  EXPECT_EQ(kept.contentOf("/d/file"), "new");
  EXPECT_EQ(kept.namesIn("/d"), std::vector<std::string>{"file"});
}

TEST_F(FaultFileIoTest, FlushedBytesInFlushedEntriesSurvive) {
  auto file = open("/d/other");
  ASSERT_TRUE(file->write("kept").ok());
  ASSERT_TRUE(file->flush().ok());
  ASSERT_TRUE(disk.flushFolder("/d").ok());
  disk.reboot(FaultFileIo::Entries::Lost);
  EXPECT_EQ(disk.contentOf("/d/other"), "kept");
  EXPECT_FALSE(file->write("more").ok()) << "a file open before a reboot is gone";
}

TEST_F(FaultFileIoTest, ACrashStopsEveryCallUntilTheReboot) {
  disk.crashAt(Operation::Write);
  auto file = open("/d/file");
  EXPECT_FALSE(file->write("x").ok());
  EXPECT_TRUE(disk.crashed());
  EXPECT_FALSE(file->flush().ok());
  EXPECT_FALSE(disk.readFile("/d/file").ok());
  EXPECT_FALSE(disk.createFolders("/e").ok());
  disk.reboot(FaultFileIo::Entries::Kept);
  EXPECT_FALSE(disk.exists("/e"));
  EXPECT_TRUE(disk.readFile("/d/file").ok());
}

TEST_F(FaultFileIoTest, AFaultFailsOnlyTheNthCallAndChangesNothing) {
  disk.failAt(Operation::Rename, 2);
  // putFile is not counted, so the move from a to b below is Rename call 1 and the failing one is
  // call 2.
  disk.putFile("/d/a", "a");
  EXPECT_TRUE(disk.rename("/d/a", "/d/b").ok());
  IoStatus second = disk.rename("/d/b", "/d/c");
  EXPECT_FALSE(second.ok());
  EXPECT_NE(second.message().find("No space left on device"), std::string::npos);
  EXPECT_EQ(disk.contentOf("/d/b"), "a");
  EXPECT_TRUE(disk.rename("/d/b", "/d/c").ok());
}

TEST_F(FaultFileIoTest, AFullDiskFailsEveryWriteFromTheNthUntilThereIsRoom) {
  disk.fillUpAt(2);
  auto file = open("/d/file");
  EXPECT_TRUE(file->write("a").ok());
  EXPECT_FALSE(disk.full());
  IoStatus second = file->write("b");
  EXPECT_FALSE(second.ok());
  EXPECT_NE(second.message().find("No space left on device"), std::string::npos);
  EXPECT_TRUE(disk.full());
  EXPECT_FALSE(file->write("c").ok()) << "still full";
  EXPECT_FALSE(disk.createFolders("/e").ok());
  EXPECT_TRUE(disk.rename("/d/file", "/d/moved").ok()) << "renaming needs no room";
  EXPECT_EQ(disk.contentOf("/d/moved"), "a");
  disk.makeRoom();
  // The open file follows its node, not its name: the byte lands in the moved file right after a,
  // since the failed writes of b and c changed nothing.
  EXPECT_TRUE(file->write("d").ok());
  EXPECT_EQ(disk.contentOf("/d/moved"), "ad");
}

}  // namespace
}  // namespace rt::test
