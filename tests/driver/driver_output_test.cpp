// What the driver hands back of the game's output: sounds, log lines, the screen and the pictures
// the player kept.
#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "runtime/device/folder_picture_saver.h"
#include "runtime/image/image_codec.h"
#include "runtime/storage/atomic_file.h"
#include "runtime/storage/posix_file_io.h"
#include "tests/driver/driver_fixture.h"

namespace app::test {
namespace {

// Pressing the button plays click and keeps its channel in `effect`. The slot functions that the
// fixture gives the driver read the same field, and this is how a channel comes to be reported as
// "sfxChannel".
class DriverSoundTest : public DriverTest {
 protected:
  DriverSoundTest() {
    object("button").addEventListener(rt::events::press, "test",
                                      [this](rt::Event&) { effect = sound.play("click"); });
  }
};

TEST_F(DriverSoundTest, SoundsListsAPlayThatAPressMade) {
  // Moves the clock off zero, so that "t":20 below shows the time of the press and not a default.
  send(R"({"cmd":"advance","ms":20})");
  send(R"({"cmd":"press","path":"button"})");
  const Json reply = send(R"({"cmd":"sounds"})");
  EXPECT_TRUE(sameFields(reply, R"({"ok":true,"events":[{"t":20,"op":"play","asset":"click",
      "channel":)" + std::to_string(effect) +
                                    R"(,"slot":"sfxChannel","repeat":1}],
      "playing":["sfxChannel"],"mixer":1})"))
      << reply;
  // Reading the events empties the list.
  EXPECT_EQ(send(R"({"cmd":"sounds"})")["events"], Json::array()) << "each event once";

  // The clip began at 20 ms and lasts 500, so at 520 ms it has just ended.
  send(R"({"cmd":"advance","ms":500})");
  EXPECT_EQ(send(R"({"cmd":"sounds"})")["playing"], Json::array()) << "half a second is over";
}

TEST_F(DriverSoundTest, SoundsListsStopsVolumesAndTheMixer) {
  send(R"({"cmd":"press","path":"button"})");
  // Takes the play event out, so that the next reply holds the four calls below and nothing else.
  send(R"({"cmd":"sounds"})");
  sound.setVolume(effect, 0.25);
  sound.setGlobalVolume(0.5);
  sound.stop(effect);
  sound.stopAll();
  const Json reply = send(R"({"cmd":"sounds"})");
  const std::string channel = std::to_string(effect);
  // The events come in the order of the calls. The stop event still carries its slot, since
  // `effect` keeps the channel number after the sound ends. The mixer and stopAll events concern
  // no single channel and have neither field.
  EXPECT_TRUE(sameFields(reply["events"], R"([
      {"t":0,"op":"volume","channel":)" + channel +
                                              R"(,"slot":"sfxChannel","volume":0.25},
      {"t":0,"op":"mixer","volume":0.5},
      {"t":0,"op":"stop","channel":)" + channel +
                                              R"(,"slot":"sfxChannel"},
      {"t":0,"op":"stopAll"}])"))
      << reply;
  EXPECT_EQ(reply["mixer"], 0.5);
  EXPECT_EQ(reply["playing"], Json::array());
}

// The press goes through the fixture's driver and the question to the plain one; they share the
// runtime and the sound output.
TEST_F(DriverSoundTest, WithoutSlotsEventsCarryTheirChannelOnly) {
  Driver plain(runtime, renderer, {.sound = &sound});
  send(R"({"cmd":"press","path":"button"})");
  const Json reply = parsed(plain.answer(R"({"cmd":"sounds"})"));
  ASSERT_EQ(reply["events"].size(), 1u);
  EXPECT_EQ(reply["events"][0]["channel"], effect);
  EXPECT_FALSE(reply["events"][0].contains("slot"));
  // Empty although click is sounding: the names of what plays come from the slot functions, and
  // this driver has none.
  EXPECT_EQ(reply["playing"], Json::array());
}

TEST_F(DriverTest, SoundsWithoutASoundOutput) {
  Driver silent(runtime, renderer);
  const Json reply = parsed(silent.answer(R"({"cmd":"sounds"})"));
  // The mixer is null and not 0, which would read as a muted output.
  EXPECT_TRUE(sameFields(reply, R"({"ok":true,"events":[],"playing":[],"mixer":null})")) << reply;
}

TEST_F(DriverTest, LogReturnsTheLinesSinceTheLastCallThenNone) {
  // Clears what was logged while the fixture was set up.
  send(R"({"cmd":"log"})");
  rt::debugLog("[runtime] one");
  // 0xFF is not valid UTF-8 and cannot stand in JSON text, so the reply carries U+FFFD in its
  // place.
  rt::debugLog("[game] two, \"quoted\" \xff");
  const Json reply = send(R"({"cmd":"log"})");
  EXPECT_TRUE(sameFields(reply, R"({"ok":true,"lines":["[runtime] one",
      "[game] two, \"quoted\" \uFFFD"]})"))
      << reply;
  EXPECT_EQ(send(R"({"cmd":"log"})")["lines"], Json::array());
  EXPECT_TRUE(capture.contains("[runtime] one")) << "the lines still go where they went";
}

TEST_F(DriverTest, LogKeepsTheNewestLinesAndSaysHowManyGaveWay) {
  send(R"({"cmd":"log"})");
  for (std::size_t i = 0; i < LogTap::kMostLines + 5; ++i)
    rt::debugLog("line " + std::to_string(i));
  const Json lines = send(R"({"cmd":"log"})")["lines"];
  ASSERT_EQ(lines.size(), LogTap::kMostLines + 1);
  EXPECT_NE(lines[0].get<std::string>().find("5 earlier log lines"), std::string::npos) << lines[0];
  EXPECT_EQ(lines[1], "line 5");
  EXPECT_EQ(lines.back(), "line " + std::to_string(LogTap::kMostLines + 4));
}

// A plain TEST and not the fixture, whose driver lives until the test is over. Here the block ends
// the driver while the capture, made before it, is still there to receive the next line.
TEST(DriverLog, TheDriverGivesTheLogBackWhenItGoes) {
  rt::LogCapture capture;
  {
    rt::Runtime runtime;
    rt::SvgPictures pictures{"."};
    rt::PangoText text;
    rt::Renderer renderer(pictures, text);
    Driver driver(runtime, renderer);
  }
  rt::debugLog("after");
  EXPECT_TRUE(capture.contains("after"));
}

std::vector<std::uint8_t> readAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(DriverTest, ScreenshotWritesAPngOfTheScreenSize) {
  const std::string file = (folder.path() / "shot.png").string();
  // Built as a Json value so that dump() escapes whatever the path contains.
  const Json command = {{"cmd", "screenshot"}, {"file", file}};
  const Json reply = send(command.dump());
  EXPECT_TRUE(sameFields(reply, Json{{"ok", true}, {"file", file}}.dump())) << reply;

  const auto image = rt::decodeImage(readAll(file));
  ASSERT_TRUE(image);
  EXPECT_EQ(image->width, 320);
  EXPECT_EQ(image->height, 180);
  // The stage is drawn scaled to the screen: the button's face at (20..140, 20..60) of 1280 × 720
  // covers (5..35, 5..15) of the screen, in the box colour.
  EXPECT_EQ(image->at(20, 10), 0xFF336699u);
  // The screen is a quarter of the stage in each direction, so this pixel is (400, 40) on the
  // stage, where no object lies.
  EXPECT_EQ(image->at(100, 10), 0xFFFFFFFFu) << "the white background";
}

TEST_F(DriverTest, ScreenshotIntoAMissingFolderSaysWhy) {
  const std::string missing = (folder.path() / "no-such-folder" / "shot.png").string();
  const Json reply = send(Json{{"cmd", "screenshot"}, {"file", missing}}.dump());
  EXPECT_EQ(reply["ok"], false);
  EXPECT_NE(reply["error"].get<std::string>().find("no-such-folder"), std::string::npos) << reply;
}

TEST_F(DriverTest, ScreenshotThatCannotBeWrittenKeepsTheOldFile) {
  const auto old = folder.write("old.png", "old");
  // A folder where the new content would be written first: the write fails at its first step.
  std::filesystem::create_directory(rt::temporaryPathFor(old));
  // The failure has to come before the old file is touched; its three bytes are compared below.
  const Json reply = send(Json{{"cmd", "screenshot"}, {"file", old.string()}}.dump());
  EXPECT_EQ(reply["ok"], false);
  EXPECT_EQ(readAll(old), (std::vector<std::uint8_t>{'o', 'l', 'd'}));
}

// Four targets that are not regular files: a link to a file, a link to nothing, a pipe and a
// folder. The screenshot must refuse them by kind, leave them in place and write nothing through
// the links.
TEST_F(DriverTest, ScreenshotOverWhatIsNotARegularFileLeavesItAsItIs) {
  namespace fs = std::filesystem;
  const auto target = folder.write("target.png", "target");
  const fs::path link = folder.path() / "link.png";
  fs::create_symlink(target, link);
  const fs::path dangling = folder.path() / "dangling.png";
  // Writing through this link would create nowhere.png, which the last check looks for.
  fs::create_symlink(folder.path() / "nowhere.png", dangling);
  const fs::path pipe = folder.path() / "pipe.png";
  // Opening a pipe to write blocks until a reader comes, and there is none here, so the driver has
  // to look at the file's type before it opens it.
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  const fs::path inner = folder.path() / "folder.png";
  fs::create_directory(inner);
  const struct {
    fs::path file;
    const char* kind;
    fs::file_type stays;
  } cases[] = {{link, "a symbolic link", fs::file_type::symlink},
               {dangling, "a symbolic link", fs::file_type::symlink},
               {pipe, "a pipe", fs::file_type::fifo},
               {inner, "a folder", fs::file_type::directory}};
  for (const auto& c : cases) {
    const Json reply = send(Json{{"cmd", "screenshot"}, {"file", c.file.string()}}.dump());
    EXPECT_EQ(reply["ok"], false) << c.file;
    EXPECT_NE(reply["error"].get<std::string>().find(std::string(c.kind) + ", not a regular file"),
              std::string::npos)
        << reply;
    // symlink_status looks at the link itself; status would follow it and report a regular file
    // for the first link and nothing found for the dangling one.
    EXPECT_EQ(fs::symlink_status(c.file).type(), c.stays) << c.file;
    // A refusal must not leave a half-made temporary file beside the target.
    EXPECT_FALSE(fs::exists(rt::temporaryPathFor(c.file))) << c.file;
  }
  EXPECT_EQ(readAll(target), (std::vector<std::uint8_t>{'t', 'a', 'r', 'g', 'e', 't'}));
  EXPECT_FALSE(fs::exists(folder.path() / "nowhere.png"));
}

TEST_F(DriverTest, SavedTellsWhereTheLastPictureWent) {
  rt::PosixFileIo disk;
  // Hides the fixture's member of the same name, which draws SVG pictures.
  rt::FolderPictureSaver pictures(disk, folder.path() / "pictures");
  Driver keeping(runtime, renderer, {.pictures = &pictures});
  EXPECT_TRUE(
      sameFields(parsed(keeping.answer(R"({"cmd":"saved"})")), R"({"ok":true,"file":null})"))
      << "nothing is kept yet";

  // The same name twice: the second picture becomes Brisolde-2.jpg instead of replacing the first,
  // and `saved` tells the newer one.
  pictures.save({0xFF, 0xD8, 0xFF, 0xD9}, "Brisolde.jpg");
  pictures.save({0xFF, 0xD8, 0xFF, 0xD9}, "Brisolde.jpg");
  const Json reply = parsed(keeping.answer(R"({"cmd":"saved"})"));

  const std::string second = (folder.path() / "pictures" / "Brisolde-2.jpg").string();
  EXPECT_TRUE(sameFields(reply, Json{{"ok", true}, {"file", second}}.dump())) << reply;
  pictures.save({1}, "../elsewhere.jpg");
  EXPECT_EQ(parsed(keeping.answer(R"({"cmd":"saved"})"))["file"], second)
      << "a refused save leaves the answer as it was";
}

// The fixture's options name no picture saver, and the answer is still ok with a null file, the
// same as when nothing has been kept yet.
TEST_F(DriverTest, SavedWithoutAPictureSaverTellsNone) {
  EXPECT_TRUE(sameFields(send(R"({"cmd":"saved"})"), R"({"ok":true,"file":null})"));
}

}  // namespace
}  // namespace app::test
