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

struct FoldersCase {
  const char* name;
  std::map<std::string, std::string, std::less<>> environment;
  std::map<std::string, std::string> files;  // on the device, e.g. user-dirs.dirs
  const char* appStorage;
  const char* documents;
  const char* logged = nullptr;  // a line that says what was wrong, when something was
};

const std::string kHome = "/home/kid";
const std::string kUserDirs = "/home/kid/.config/user-dirs.dirs";

const FoldersCase kFoldersCases[] = {
    {"NothingSet", {{"HOME", kHome}}, {}, "/home/kid/.local/share/brisolde", "/home/kid/Documents"},
    {"DataHomeSet",
     {{"HOME", kHome}, {"XDG_DATA_HOME", "/data"}},
     {},
     "/data/brisolde",
     "/home/kid/Documents"},
    {"RelativeDataHomeIgnored",
     {{"HOME", kHome}, {"XDG_DATA_HOME", "data"}},
     {},
     "/home/kid/.local/share/brisolde",
     "/home/kid/Documents"},
    {"EmptyDataHomeIgnored",
     {{"HOME", kHome}, {"XDG_DATA_HOME", ""}},
     {},
     "/home/kid/.local/share/brisolde",
     "/home/kid/Documents"},
    {"UserDirsUnderHome",
     {{"HOME", kHome}},
     {{kUserDirs,
       "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
       "XDG_DOCUMENTS_DIR=\"$HOME/Docs\"\n"}},
     "/home/kid/.local/share/brisolde",
     "/home/kid/Docs"},
    {"UserDirsAbsolute",
     {{"HOME", kHome}},
     {{kUserDirs, "XDG_DOCUMENTS_DIR=\"/mnt/papers\"\n"}},
     "/home/kid/.local/share/brisolde",
     "/mnt/papers"},
    {"UserDirsEscapedAndSpaced",
     {{"HOME", kHome}},
     {{kUserDirs, "  XDG_DOCUMENTS_DIR = \"$HOME/My \\\"Docs\\\"\"  \n"}},
     "/home/kid/.local/share/brisolde",
     "/home/kid/My \"Docs\""},
    {"UserDirsDocumentsIsHome",
     {{"HOME", kHome}},
     {{kUserDirs, "XDG_DOCUMENTS_DIR=\"$HOME/\"\n"}},
     "/home/kid/.local/share/brisolde",
     "/home/kid"},
    {"UserDirsLastLineWins",
     {{"HOME", kHome}},
     {{kUserDirs, "XDG_DOCUMENTS_DIR=\"$HOME/First\"\nXDG_DOCUMENTS_DIR=\"$HOME/Second\""}},
     "/home/kid/.local/share/brisolde",
     "/home/kid/Second"},
    {"UserDirsCommentedOut",
     {{"HOME", kHome}},
     {{kUserDirs, "# XDG_DOCUMENTS_DIR=\"$HOME/Docs\"\n"}},
     "/home/kid/.local/share/brisolde",
     "/home/kid/Documents"},
    {"UserDirsUnquoted",
     {{"HOME", kHome}},
     {{kUserDirs, "XDG_DOCUMENTS_DIR=$HOME/Docs\n"}},
     "/home/kid/.local/share/brisolde",
     "/home/kid/Documents",
     "user-dirs.dirs: ignoring a line"},
    {"UserDirsRelative",
     {{"HOME", kHome}},
     {{kUserDirs, "XDG_DOCUMENTS_DIR=\"Docs\"\n"}},
     "/home/kid/.local/share/brisolde",
     "/home/kid/Documents",
     "user-dirs.dirs: ignoring a line"},
    {"UserDirsUnderConfigHome",
     {{"HOME", kHome}, {"XDG_CONFIG_HOME", "/cfg"}},
     {{"/cfg/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME/FromCfg\"\n"},
      {kUserDirs, "XDG_DOCUMENTS_DIR=\"$HOME/NotThisOne\"\n"}},
     "/home/kid/.local/share/brisolde",
     "/home/kid/FromCfg"},
    {"UserDirsUnreadable",
     {{"HOME", kHome}},
     {{kUserDirs + "/inside", "a folder where the file should be"}},
     "/home/kid/.local/share/brisolde",
     "/home/kid/Documents",
     "cannot read the user's folders"},
};

class DeviceFoldersTest : public testing::TestWithParam<FoldersCase> {};

TEST_P(DeviceFoldersTest, FollowsTheXdgRules) {
  const FoldersCase& test = GetParam();
  FaultFileIo disk;
  for (const auto& [path, bytes] : test.files)
    disk.putFile(path, bytes);
  LogCapture log;

  DeviceFolders folders = DeviceFolders::ofDevice(MapEnvironment(test.environment), disk);

  EXPECT_EQ(folders.appStorage, test.appStorage);
  EXPECT_EQ(folders.documents, test.documents);
  EXPECT_EQ(folders.home, kHome);
  EXPECT_EQ(folders.stores(), std::string(test.appStorage) + "/stores");
  if (test.logged) {
    EXPECT_TRUE(log.contains(test.logged)) << "no log line with: " << test.logged;
  } else {
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
  }
}

INSTANTIATE_TEST_SUITE_P(Environments, DeviceFoldersTest, testing::ValuesIn(kFoldersCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DeviceFoldersWithoutHomeTest, SaysSoAndUsesAnAbsoluteFolder) {
  FaultFileIo disk;
  LogCapture log;
  DeviceFolders folders = DeviceFolders::ofDevice(MapEnvironment({}), disk);
  EXPECT_TRUE(log.contains("no home folder known"));
  EXPECT_FALSE(folders.home.empty());
  EXPECT_EQ(folders.appStorage, folders.home / ".local/share/brisolde");
}

TEST(DeviceFoldersUnderDataDirTest, PutsAllThreeUnderTheDataDir) {
  DeviceFolders folders = DeviceFolders::underDataDir("/tmp/run-7");
  EXPECT_EQ(folders.of(DeviceFolder::AppStorage), "/tmp/run-7/app");
  EXPECT_EQ(folders.of(DeviceFolder::Documents), "/tmp/run-7/documents");
  EXPECT_EQ(folders.of(DeviceFolder::Home), "/tmp/run-7/home");
  EXPECT_EQ(folders.stores(), "/tmp/run-7/app/stores");
}

}  // namespace
}  // namespace rt
