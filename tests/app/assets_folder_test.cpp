// Where the game finds its assets: beside an installed executable in its prefix's data folder;
// for the executables of the build folder, the source tree's; an installed game never the tree's.
// A folder that cannot be read is refused with one line that names it.
#include "app/assets_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "tests/support/case_name.h"
#include "tests/support/temp_folder.h"

namespace app {
namespace {

namespace fs = std::filesystem;

struct FindCase {
  const char* what;
  const char* executable;   // under a fresh folder with the build folder "build", the tree "src"
  const char* buildFolder;  // as the build gives it
  const char* found;        // the assets folder, under the fresh folder
};

class FindAssetsTest : public testing::TestWithParam<FindCase> {};

TEST_P(FindAssetsTest, FindsTheFolderOfWhereTheExecutableIs) {
  const FindCase& c = GetParam();
  const rt::test::TempFolder folder;
  for (const char* data : {"prefix", "build/stage", "build2"})
    fs::create_directories(folder.path() / data / "share/brisolde");
  fs::create_directories(folder.path() / "src/assets");
  const AssetsPlaces places{.installed = "../share/brisolde",
                            .buildFolder = folder.path() / c.buildFolder,
                            .sourceAssets = folder.path() / "src/assets"};

  EXPECT_EQ(findAssetsFolder(folder.path() / c.executable, places), folder.path() / c.found);
}

INSTANTIATE_TEST_SUITE_P(
    Executables, FindAssetsTest,
    testing::Values(FindCase{"installed", "prefix/bin/brisolde", "build", "prefix/share/brisolde"},
                    FindCase{"installed without its data folder, never the tree",
                             "bare/bin/brisolde", "build", "bare/share/brisolde"},
                    FindCase{"the build folder's game", "build/brisolde", "build", "src/assets"},
                    FindCase{"the build folder given with a slash", "build/brisolde", "build/",
                             "src/assets"},
                    FindCase{"a test program deep in the build folder", "build/tests/app/app_tests",
                             "build", "src/assets"},
                    FindCase{"installed into a prefix inside the build folder",
                             "build/stage/bin/brisolde", "build", "build/stage/share/brisolde"},
                    FindCase{"a folder only named like the build folder", "build2/bin/brisolde",
                             "build", "build2/share/brisolde"},
                    FindCase{"a folder named like the build folder, without data",
                             "buildx/bin/brisolde", "build", "buildx/share/brisolde"}),
    rt::test::NameByWhat());

struct CheckCase {
  const char* what;
  const char* folders;  // made under the fresh folder, separated by spaces
  const char* files;    // the same
  bool withArt;         // false: the art comes from --art
  const char* error;    // after "cannot read the game's assets: " and the fresh folder; null: read
};

class CheckAssetsTest : public testing::TestWithParam<CheckCase> {};

TEST_P(CheckAssetsTest, ReadsTheFolderOrSaysWhyNot) {
  const CheckCase& c = GetParam();
  const rt::test::TempFolder folder;
  std::istringstream folders(c.folders), files(c.files);
  for (std::string name; folders >> name;)
    fs::create_directories(folder.path() / name);
  for (std::string name; files >> name;)
    folder.write(name, "not a folder");

  std::string error;
  const bool read = checkAssetsFolder(folder.path() / "assets", c.withArt, error);

  if (!c.error) {
    EXPECT_TRUE(read) << error;
  } else {
    EXPECT_FALSE(read);
    EXPECT_EQ(error, "cannot read the game's assets: " + (folder.path() / c.error).string());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Folders, CheckAssetsTest,
    testing::Values(CheckCase{"whole", "assets/art assets/sounds", "", true, nullptr},
                    CheckCase{"missing", "", "", true, "assets: No such file or directory"},
                    CheckCase{"a file in its place", "", "assets", true, "assets: not a folder"},
                    CheckCase{"without its art", "assets/sounds", "", true,
                              "assets/art: No such file or directory"},
                    CheckCase{"without its art, which comes from elsewhere", "assets/sounds", "",
                              false, nullptr},
                    CheckCase{"without its sounds", "assets/art", "", true,
                              "assets/sounds: No such file or directory"},
                    CheckCase{"its sounds a file", "assets/art", "assets/sounds", false,
                              "assets/sounds: not a folder"}),
    rt::test::NameByWhat());

}  // namespace
}  // namespace app
