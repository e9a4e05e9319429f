// The folder of --data-dir: made with its parents when missing, kept when there, refused when a
// file stands in its way.
#include "app/data_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/case_name.h"
#include "tests/support/temp_folder.h"

namespace app {
namespace {

namespace fs = std::filesystem;

struct DataDirCase {
  const char* what;
  const char* dir;    // under a fresh folder that holds the file "taken" and the folder "there"
  const char* error;  // the reason given after the folder's name; null when it is made
};

class DataDirTest : public testing::TestWithParam<DataDirCase> {};

TEST_P(DataDirTest, IsMadeOrRefusedWithTheReason) {
  const DataDirCase& c = GetParam();
  const rt::test::TempFolder folder;
  folder.write("taken", "a file");
  folder.write("there/kept", "what the game saved before");
  const fs::path dir = folder.path() / c.dir;

  std::string error;
  const bool made = makeDataDir(dir, error);

  if (!c.error) {
    EXPECT_TRUE(made) << error;
    EXPECT_TRUE(fs::is_directory(dir));
    EXPECT_TRUE(fs::exists(folder.path() / "there/kept")) << "what was there stays";
  } else {
    EXPECT_FALSE(made);
    EXPECT_EQ(error, "cannot make the data folder " + dir.string() + ": " + c.error);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Folders, DataDirTest,
    testing::Values(DataDirCase{"missing", "data", nullptr},
                    DataDirCase{"missing with its parents", "a/b/data", nullptr},
                    DataDirCase{"already there", "there", nullptr},
                    DataDirCase{"inside a folder already there", "there/data", nullptr},
                    DataDirCase{"a file of that name", "taken", "Not a directory"},
                    DataDirCase{"under a file", "taken/data", "Not a directory"}),
    rt::test::NameByWhat());

}  // namespace
}  // namespace app
