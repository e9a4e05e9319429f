/*
 * Checks how a folder becomes a map from asset names to sound files: which entries count, which
 * file wins a shared name, and what an unreadable folder gives. Names alone decide, so the tests
 * write WAV bytes even into files called .ogg or .txt.
 */
#include "runtime/sound/sound_files.h"

#include <gtest/gtest.h>

#include <vector>

#include "runtime/debug_log.h"
#include "tests/sound/test_sounds.h"

namespace rt {
namespace {

// Keeps the map's own order, in which capitals come before small letters: "Winner" stands before
// "bg1".
std::vector<std::string> namesOf(const SoundFiles& files) {
  std::vector<std::string> names;
  for (const auto& [name, file] : files)
    names.push_back(name);
  return names;
}

TEST(SoundFilesTest, OggAndWavFilesAreTheAssetsOfTheirNames) {
  test::TempFolder folder;
  // The extension matches in any case while the asset keeps the case of its name. ".wav" is all
  // stem and no extension to std::filesystem, so it names no asset.
  for (const char* name : {"btns.wav", "bg1.ogg", "Winner.WAV", "notes.txt", "cover.png", ".wav"})
    folder.write(name, test::wavOfSeconds(0.1));
  // A folder is no sound even with a fitting name, and files in subfolders are not searched for.
  std::filesystem::create_directories(folder.path() / "nested.wav");
  std::filesystem::create_directories(folder.path() / "more");
  folder.write("more/deep.wav", test::wavOfSeconds(0.1));

  const SoundFiles files = findSoundFiles(folder.path());
  EXPECT_EQ(namesOf(files), (std::vector<std::string>{"Winner", "bg1", "btns"}));
  EXPECT_EQ(files.at("btns"), folder.path() / "btns.wav");
}

TEST(SoundFilesTest, OggWinsOverWavOfTheSameNameWhateverTheFolderOrder) {
  test::TempFolder folder;
  // A folder is listed in no fixed order, so the result must not hang on which of the three is met
  // first. Each losing file gets its own log line.
  folder.write("bg2.wav", test::wavOfSeconds(0.1));
  folder.write("bg2.ogg", test::wavOfSeconds(0.1));
  folder.write("bg2.WAV", test::wavOfSeconds(0.1));
  LogCapture log;
  const SoundFiles files = findSoundFiles(folder.path());
  EXPECT_EQ(files.at("bg2"), folder.path() / "bg2.ogg");
  EXPECT_TRUE(log.contains("[runtime] sound: both bg2.ogg and bg2.wav are the asset bg2"));
  EXPECT_TRUE(log.contains("[runtime] sound: both bg2.ogg and bg2.WAV are the asset bg2"));
}

TEST(SoundFilesTest, AFolderThatCannotBeReadIsLoggedAndHasNoSounds) {
  test::TempFolder folder;
  LogCapture log;
  EXPECT_TRUE(findSoundFiles(folder.path() / "missing").empty());
  EXPECT_TRUE(log.contains("[runtime] sound: cannot read the folder"));
  // A plain file in place of the folder also gives an empty map and not an exception.
  const std::filesystem::path file = folder.write("plain.wav", test::wavOfSeconds(0.1));
  EXPECT_TRUE(findSoundFiles(file).empty());
}

}  // namespace
}  // namespace rt
