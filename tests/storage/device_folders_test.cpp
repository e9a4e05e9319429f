/*
 * Checks where the app's storage and the user's documents and pictures lie, worked out from
 * environment variables and the user-dirs.dirs file. The main test runs once for each row of a
 * table: it fills a disk in memory, asks for the folders and compares them and the log with the
 * row. Two more tests cover a device without a home folder and the layout under a given data
 * folder, which needs neither environment nor disk.
 */
#include "runtime/storage/device_folders.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "runtime/debug_log.h"
#include "tests/storage/fault_file_io.h"
#include "tests/storage/map_environment.h"

namespace rt {
namespace {

using test::FaultFileIo;
using test::MapEnvironment;

// One device and what must come of it. The name becomes part of the test's name, so it must be
// unique and hold only letters and digits.
struct FoldersCase {
  const char* name;
  std::map<std::string, std::string, std::less<>> environment;
  std::map<std::string, std::string> files;  // on the device, e.g. user-dirs.dirs
  const char* appStorage;
  const char* documents;
  const char* pictures = "/home/kid/Pictures";
  // Null is a demand as well: the log must then stay empty.
  const char* logged = nullptr;  // a line that says what was wrong, when something was
};

// This and kUserDirs must stay above the table, which copies them while it is initialised; objects
// at namespace scope are initialised from top to bottom within a file.
const std::string kHome = "/home/kid";
const std::string kUserDirs = "/home/kid/.config/user-dirs.dirs";
constexpr const char* kAppStorage = "/home/kid/.local/share/brisolde";
constexpr const char* kDocuments = "/home/kid/Documents";
constexpr const char* kPictures = "/home/kid/Pictures";

// Some rows rest on details. A relative or empty XDG_DATA_HOME counts as not set. "$HOMEPhotos" is
// refused because $HOME must end there or be followed by a slash. A commented-out line is skipped
// silently, while an unquoted or relative value is logged and the default stays. The last line for
// a folder wins even without a newline after it. In "UserDirsUnreadable" the file put below
// user-dirs.dirs turns that path into a folder, so reading it fails with something other than a
// missing file.
const FoldersCase kFoldersCases[] = {
    {"NothingSet", {{"HOME", kHome}}, {}, kAppStorage, kDocuments},
    {"DataHomeSet",
     {{"HOME", kHome}, {"XDG_DATA_HOME", "/data"}},
     {},
     "/data/brisolde",
     kDocuments},
    {"RelativeDataHomeIgnored",
     {{"HOME", kHome}, {"XDG_DATA_HOME", "data"}},
     {},
     kAppStorage,
     kDocuments},
    {"EmptyDataHomeIgnored", {{"HOME", kHome}, {"XDG_DATA_HOME", ""}}, {}, kAppStorage, kDocuments},
    {"UserDirsUnderHome",
     {{"HOME", kHome}},
     {{kUserDirs,
       "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
       "XDG_DOCUMENTS_DIR=\"$HOME/Docs\"\nXDG_PICTURES_DIR=\"$HOME/Photos\"\n"}},
     kAppStorage,
     "/home/kid/Docs",
     "/home/kid/Photos"},
    {"UserDirsAbsolute",
     {{"HOME", kHome}},
     {{kUserDirs, "XDG_DOCUMENTS_DIR=\"/mnt/papers\"\nXDG_PICTURES_DIR=\"/mnt/photos\"\n"}},
     kAppStorage,
     "/mnt/papers",
     "/mnt/photos"},
    {"UserDirsEscapedAndSpaced",
     {{"HOME", kHome}},
     {{kUserDirs,
       "  XDG_DOCUMENTS_DIR = \"$HOME/My \\\"Docs\\\"\"  \n"
       "\tXDG_PICTURES_DIR=\"$HOME/Bilder \\$1\"\n"}},
     kAppStorage,
     "/home/kid/My \"Docs\"",
     "/home/kid/Bilder $1"},
    {"UserDirsDocumentsIsHome",
     {{"HOME", kHome}},
     {{kUserDirs, "XDG_DOCUMENTS_DIR=\"$HOME/\"\nXDG_PICTURES_DIR=\"$HOME\"\n"}},
     kAppStorage,
     "/home/kid",
     "/home/kid"},
    {"UserDirsLastLineWins",
     {{"HOME", kHome}},
     {{kUserDirs,
       "XDG_DOCUMENTS_DIR=\"$HOME/First\"\nXDG_PICTURES_DIR=\"$HOME/One\"\n"
       "XDG_DOCUMENTS_DIR=\"$HOME/Second\"\nXDG_PICTURES_DIR=\"$HOME/Two\""}},
     kAppStorage,
     "/home/kid/Second",
     "/home/kid/Two"},
    {"UserDirsCommentedOut",
     {{"HOME", kHome}},
     {{kUserDirs, "# XDG_DOCUMENTS_DIR=\"$HOME/Docs\"\n# XDG_PICTURES_DIR=\"$HOME/Photos\"\n"}},
     kAppStorage,
     kDocuments},
    {"UserDirsPicturesOnly",
     {{"HOME", kHome}},
     {{kUserDirs, "XDG_PICTURES_DIR=\"$HOME/Photos\"\n"}},
     kAppStorage,
     kDocuments,
     "/home/kid/Photos"},
    {"UserDirsUnquoted",
     {{"HOME", kHome}},
     {{kUserDirs, "XDG_DOCUMENTS_DIR=$HOME/Docs\n"}},
     kAppStorage,
     kDocuments,
     kPictures,
     "user-dirs.dirs: ignoring a line"},
    {"UserDirsRelative",
     {{"HOME", kHome}},
     {{kUserDirs, "XDG_DOCUMENTS_DIR=\"Docs\"\n"}},
     kAppStorage,
     kDocuments,
     kPictures,
     "user-dirs.dirs: ignoring a line"},
    {"UserDirsRelativePictures",
     {{"HOME", kHome}},
     {{kUserDirs, "XDG_PICTURES_DIR=\"Photos\"\n"}},
     kAppStorage,
     kDocuments,
     kPictures,
     "ignoring a line it cannot read: XDG_PICTURES_DIR"},
    {"UserDirsPicturesNotUnderHome",
     {{"HOME", kHome}},
     {{kUserDirs, "XDG_PICTURES_DIR=\"$HOMEPhotos\"\n"}},
     kAppStorage,
     kDocuments,
     kPictures,
     "ignoring a line it cannot read: XDG_PICTURES_DIR"},
    {"UserDirsUnderConfigHome",
     {{"HOME", kHome}, {"XDG_CONFIG_HOME", "/cfg"}},
     {{"/cfg/user-dirs.dirs",
       "XDG_DOCUMENTS_DIR=\"$HOME/FromCfg\"\nXDG_PICTURES_DIR=\"$HOME/PhotosFromCfg\"\n"},
      {kUserDirs, "XDG_DOCUMENTS_DIR=\"$HOME/NotThisOne\"\nXDG_PICTURES_DIR=\"$HOME/NorThis\"\n"}},
     kAppStorage,
     "/home/kid/FromCfg",
     "/home/kid/PhotosFromCfg"},
    {"UserDirsUnreadable",
     {{"HOME", kHome}},
     {{kUserDirs + "/inside", "a folder where the file should be"}},
     kAppStorage,
     kDocuments,
     kPictures,
     "cannot read the user's folders"},
};

// Needs no state of its own: each run takes its row from GetParam.
class DeviceFoldersTest : public testing::TestWithParam<FoldersCase> {};

TEST_P(DeviceFoldersTest, FollowsTheXdgRules) {
  const FoldersCase& test = GetParam();
  FaultFileIo disk;
  // The disk has to be filled before ofDevice, which reads user-dirs.dirs during the call.
  for (const auto& [path, bytes] : test.files)
    disk.putFile(path, bytes);
  LogCapture log;

  // The environment is a temporary that ends with this statement, while the folders are still read
  // below.
  DeviceFolders folders = DeviceFolders::ofDevice(MapEnvironment(test.environment), disk);

  EXPECT_EQ(folders.appStorage, test.appStorage);
  EXPECT_EQ(folders.documents, test.documents);
  EXPECT_EQ(folders.pictures, test.pictures);
  // Every row sets HOME to this folder, so it is compared with the constant and not with a field.
  EXPECT_EQ(folders.home, kHome);
  // The stores lie below the app's storage, so they move along with XDG_DATA_HOME.
  EXPECT_EQ(folders.stores(), std::string(test.appStorage) + "/stores");
  if (test.logged) {
    EXPECT_TRUE(log.contains(test.logged)) << "no log line with: " << test.logged;
  } else {
    // The streamed part runs only when the expectation fails, which means there is a line, so
    // front() is never called on an empty list.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
  }
}

// Without the name function the runs would be numbered; with it a failure ends in the row's name,
// such as "NothingSet".
INSTANTIATE_TEST_SUITE_P(Environments, DeviceFoldersTest, testing::ValuesIn(kFoldersCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Which folder takes the place of home is left open: it must not be empty, must be logged, and
// must carry the app's storage at the usual place below it.
TEST(DeviceFoldersWithoutHomeTest, SaysSoAndUsesAnAbsoluteFolder) {
  FaultFileIo disk;
  LogCapture log;
  DeviceFolders folders = DeviceFolders::ofDevice(MapEnvironment({}), disk);
  EXPECT_TRUE(log.contains("no home folder known"));
  EXPECT_FALSE(folders.home.empty());
  EXPECT_EQ(folders.appStorage, folders.home / ".local/share/brisolde");
}

// Also checks the lookup by DeviceFolder, which must agree with the paths that stores() builds on.
TEST(DeviceFoldersUnderDataDirTest, PutsAllFourUnderTheDataDir) {
  DeviceFolders folders = DeviceFolders::underDataDir("/tmp/run-7");
  EXPECT_EQ(folders.of(DeviceFolder::AppStorage), "/tmp/run-7/app");
  EXPECT_EQ(folders.of(DeviceFolder::Documents), "/tmp/run-7/documents");
  EXPECT_EQ(folders.of(DeviceFolder::Home), "/tmp/run-7/home");
  EXPECT_EQ(folders.of(DeviceFolder::Pictures), "/tmp/run-7/pictures");
  EXPECT_EQ(folders.stores(), "/tmp/run-7/app/stores");
}

}  // namespace
}  // namespace rt
