/*
 * Checks that FolderPictureSaver gives each picture a free name, leaves existing files alone and
 * logs one line for each save or refusal. save reports nothing directly, so the tests read
 * lastSaved(), the log, the bytes and the folder's listing. Most run on the real disk in a
 * temporary folder; the full-disk test swaps in a file layer that can be told to fail. A
 * LogCapture has to exist before the save whose line it should catch.
 */
#include "runtime/device/folder_picture_saver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "runtime/debug_log.h"
#include "runtime/storage/posix_file_io.h"
#include "tests/device/saved_files.h"
#include "tests/storage/fault_file_io.h"
#include "tests/support/temp_folder.h"

namespace rt {
namespace {

namespace fs = std::filesystem;

using test::contentOf;
using test::namesIn;
using test::pictureBytes;

class FolderPictureSaverTest : public testing::Test {
 protected:
  // The order of these members matters: `pictures` is built from `temp`, and `saver` from `disk`
  // and `pictures`.
  test::TempFolder temp;
  PosixFileIo disk;
  // Only named here, not made; the saver has to create it.
  fs::path pictures = temp.path() / "Pictures";
  FolderPictureSaver saver{disk, pictures};
};

TEST_F(FolderPictureSaverTest, EachPictureGetsItsOwnNameAndNoneIsLost) {
  EXPECT_EQ(saver.lastSaved(), std::nullopt);
  LogCapture log;

  saver.save(pictureBytes(1), "Brisolde.jpg");
  EXPECT_EQ(saver.lastSaved(), pictures / "Brisolde.jpg");
  // The same name again: the number goes before the extension and starts at 2.
  saver.save(pictureBytes(2), "Brisolde.jpg");
  EXPECT_EQ(saver.lastSaved(), pictures / "Brisolde-2.jpg");
  saver.save(pictureBytes(3), "Brisolde.jpg");

  EXPECT_EQ(saver.lastSaved(), pictures / "Brisolde-3.jpg");
  EXPECT_EQ(contentOf(pictures / "Brisolde.jpg"), pictureBytes(1));
  EXPECT_EQ(contentOf(pictures / "Brisolde-2.jpg"), pictureBytes(2));
  EXPECT_EQ(contentOf(pictures / "Brisolde-3.jpg"), pictureBytes(3));
  // The hyphen sorts before the dot, so the numbered names come first.
  EXPECT_EQ(namesIn(pictures),
            (std::vector<std::string>{"Brisolde-2.jpg", "Brisolde-3.jpg", "Brisolde.jpg"}))
      << "no temporary file stays";
  ASSERT_EQ(log.lines().size(), 3u);
  EXPECT_EQ(log.lines()[2],
            "[runtime] picture saver: kept " + (pictures / "Brisolde-3.jpg").string());
}

TEST_F(FolderPictureSaverTest, PicturesOfAnEarlierRunAreKept) {
  // This saver has saved nothing yet, so it can learn only from the folder that the plain name and
  // -2 are taken.
  temp.write("Pictures/Brisolde.jpg", "from yesterday");
  temp.write("Pictures/Brisolde-2.jpg", "from the day before");

  saver.save(pictureBytes(7), "Brisolde.jpg");

  EXPECT_EQ(saver.lastSaved(), pictures / "Brisolde-3.jpg");
  EXPECT_EQ(contentOf(pictures / "Brisolde-3.jpg"), pictureBytes(7));
  const std::vector<std::uint8_t> yesterday = contentOf(pictures / "Brisolde.jpg");
  EXPECT_EQ(std::string(yesterday.begin(), yesterday.end()), "from yesterday");
}

TEST_F(FolderPictureSaverTest, TheFolderIsMadeWhenMissing) {
  // None of these three folders exists yet.
  FolderPictureSaver deep(disk, temp.path() / "home" / "kid" / "Bilder");
  deep.save(pictureBytes(1), "Brisolde.jpg");
  EXPECT_EQ(contentOf(temp.path() / "home/kid/Bilder/Brisolde.jpg"), pictureBytes(1));
}

// Wherever it cannot write, it says so in one line, writes nothing and forgets nothing it kept.
TEST_F(FolderPictureSaverTest, WhatCannotBeWrittenIsLoggedAndNothingIsLost) {
  saver.save(pictureBytes(1), "Brisolde.jpg");
  const auto kept = saver.lastSaved();
  struct Case {
    const char* what;
    fs::path folder;
  };
  temp.write("a file", "in the way");
  const Case cases[] = {
      // Not even root may make a folder or a file in /proc.
      {"a folder that cannot be made", "/proc/brisolde-pictures"},
      {"a folder that takes no files", "/proc"},
      {"a file where the folder should be", temp.path() / "a file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new saver for each case, so its lastSaved() must stay empty; the fixture's saver is
    // checked after the loop.
    FolderPictureSaver unwritable(disk, c.folder);
    LogCapture log;
    unwritable.save(pictureBytes(2), "Brisolde.jpg");
    EXPECT_EQ(unwritable.lastSaved(), std::nullopt);
    ASSERT_EQ(log.lines().size(), 1u);
    // Only the start is compared, as the reason after the colon comes from the system and differs
    // by case.
    EXPECT_TRUE(log.lines()[0].starts_with("[runtime] picture saver: cannot keep the picture in " +
                                           c.folder.string() + ": "))
        << log.lines()[0];
  }
  EXPECT_FALSE(fs::exists("/proc/brisolde-pictures"));
  EXPECT_EQ(namesIn(temp.path()), (std::vector<std::string>{"Pictures", "a file"}));
  EXPECT_EQ(namesIn(pictures), std::vector<std::string>{"Brisolde.jpg"});
  EXPECT_EQ(saver.lastSaved(), kept);
}

TEST(FolderPictureSaverFullDiskTest, SaysSoAndLeavesNoHalfPicture) {
  test::FaultFileIo disk;
  disk.putFile("/home/kid/Pictures/Brisolde.jpg", "earlier");
  FolderPictureSaver saver(disk, "/home/kid/Pictures");
  // Set after putFile, so the earlier picture is in place. The fault strikes once: the second save
  // below succeeds without a reset.
  disk.failAt(test::Operation::Write);
  LogCapture log;

  saver.save(pictureBytes(1), "Brisolde.jpg");

  EXPECT_EQ(saver.lastSaved(), std::nullopt);
  ASSERT_EQ(log.lines().size(), 1u);
  // The system's own reason must reach the log, not just the fact of a failure.
  EXPECT_NE(log.lines()[0].find("No space left on device"), std::string::npos) << log.lines()[0];
  EXPECT_EQ(disk.namesIn("/home/kid/Pictures"), std::vector<std::string>{"Brisolde.jpg"});
  EXPECT_EQ(disk.contentOf("/home/kid/Pictures/Brisolde.jpg"), "earlier");

  // Room again: the next save goes on as if nothing had happened.
  saver.save(pictureBytes(2), "Brisolde.jpg");
  // -2 and not -3: the failed save used up no number.
  EXPECT_EQ(saver.lastSaved(), "/home/kid/Pictures/Brisolde-2.jpg");
}

TEST_F(FolderPictureSaverTest, ANameThatLeadsElsewhereIsRefused) {
  // A step up, an absolute path, a hidden name and no name. Joining a folder with an absolute path
  // in std::filesystem drops the folder, so such a name would land outside it.
  for (const char* name : {"../Brisolde.jpg", "/tmp/Brisolde.jpg", ".Brisolde.jpg.tmp", ""}) {
    SCOPED_TRACE(name);
    LogCapture log;
    saver.save(pictureBytes(1), name);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.lines()[0].starts_with("[runtime] picture saver: refused the name"))
        << log.lines()[0];
  }
  EXPECT_EQ(saver.lastSaved(), std::nullopt);
  // The Pictures folder is missing too, so the name has to be refused before the folder is made.
  EXPECT_EQ(namesIn(temp.path()), std::vector<std::string>{}) << "nothing was made";
}

}  // namespace
}  // namespace rt
