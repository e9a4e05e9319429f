// The fixture that plays the whole game: its waits wait for what they name, and when that does
// not come they fail the test saying so; every command the driver refuses fails the test.
#include "tests/support/played_game.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>

#include "runtime/image/image_codec.h"
#include "tests/support/temp_folder.h"

namespace app::test {
namespace {

// One frame at 30 frames a second, about 33.3 ms. The waits look at the game frame by frame, so
// this is how far a measured wait may lie from the nominal time.
constexpr double kFrameMs = 1000.0 / 30;

TEST(PlayedGame, WaitsAnswerHowLongTheyWaited) {
  PlayedGame game;
  // The preloader counts four seconds of frames; the title comes a second after.
  EXPECT_NEAR(game.waitForScene("startpage"), 5000, kFrameMs);
  // A wait that is met at once runs no time at all, hence the exact 0.
  EXPECT_EQ(game.waitForScene("startpage"), 0) << "already there";
  // Each wait counts from its own call: 1600 ms runs from the title's arrival, not from the start
  // of the game.
  EXPECT_NEAR(game.waitForVisible("playbut"), 1600, kFrameMs);
  // The button has only just turned visible, so its zoom has begun. Called later, after the zoom,
  // the wait would find the full size at once and answer about 0.
  EXPECT_NEAR(game.waitForZoomIn("playbut"), 500, kFrameMs);
  EXPECT_EQ(game.object("playbut").scaleX, 1);
}

TEST(PlayedGame, TellsTheStateAndTheObjectsInTheirTypes) {
  PlayedGame game;
  game.advance(100);
  const GameState state = game.state();
  EXPECT_EQ(state.time, 100);
  EXPECT_EQ(state.frame, 1);
  EXPECT_EQ(state.label, "") << "the boot's frame has no scene";
  EXPECT_EQ(game.flag("preloaderActive"), Value(true));
  // Two variants are equal only when they hold the same alternative, so 1.0 also pins that the
  // number arrives as a double and not as the bool true.
  EXPECT_EQ(game.flag("interstialSkip"), Value(1.0));
  EXPECT_EQ(game.flag("nothing"), std::nullopt);

  const ObjectView bar = game.object("loadbar");
  EXPECT_TRUE(bar.exists);
  EXPECT_EQ(bar.x, 640);
  EXPECT_EQ(bar.frame, 1);
  // A clip without any label answers none, which is not the same as an empty label.
  EXPECT_EQ(bar.label, std::nullopt);
  ASSERT_TRUE(bar.bounds);
  EXPECT_EQ(bar.bounds->middle().x, 640);
  EXPECT_EQ(bar.children, (std::vector<std::string>{"", "bar"}));
  const ObjectView text = game.object("Loader_txt");
  EXPECT_EQ(text.text, "2%");
  EXPECT_EQ(text.frame, std::nullopt) << "a text field is no clip";
  EXPECT_FALSE(game.object("nothing.here").exists);
}

// A wait that its object never meets in the boot, and what its failure says.
struct UnmetWait {
  // Names the case in the test's name, so it may hold only letters, digits and underscores and
  // must differ from case to case.
  const char* what;
  std::function<double(PlayedGame&)> wait;
  // Only a part of the message has to match, so a case can leave out the wording it shares with
  // others.
  const char* says;
};

// Googletest finds this by argument-dependent lookup; without it a failing case would be printed
// as the bytes of the struct.
void PrintTo(const UnmetWait& wait, std::ostream* out) {
  *out << wait.what;
}

class UnmetWaitTest : public ::testing::TestWithParam<UnmetWait> {};

TEST_P(UnmetWaitTest, FailsAfterItsTimeoutSayingWhatItWaitedForAndWhatIsThere) {
  PlayedGame game;
  double waited = 0;
  // The macro takes the expected failure away from this test and demands exactly one. The answer
  // goes to a variable declared outside, because the wait has to return a time even when it fails.
  EXPECT_NONFATAL_FAILURE(waited = GetParam().wait(game), GetParam().says);
  // The tolerance is far below a frame: the last step is cut to what is left of the timeout and
  // does not run on to the next frame.
  EXPECT_NEAR(waited, 100, 0.001) << "its whole timeout";
}

// The expected number reads 2.0 because the wait holds it as a double, while the actual one stands
// as the driver wrote it. The timeouts are 100 ms, well inside the four seconds of the preloader,
// so the load bar is still there when each wait gives up.
INSTANTIATE_TEST_SUITE_P(
    Waits, UnmetWaitTest,
    ::testing::Values(
        UnmetWait{"frame", [](PlayedGame& game) { return game.waitForFrame("loadbar", 2, 100); },
                  "waited 100 ms for the frame of loadbar to be 2.0, but it is 1"},
        UnmetWait{"label",
                  [](PlayedGame& game) { return game.waitForLabel("loadbar", "end", 100); },
                  "the label of loadbar to be \"end\", but it is null"},
        UnmetWait{"buttonMode",
                  [](PlayedGame& game) { return game.waitForButtonMode("loadbar", true, 100); },
                  "the buttonMode of loadbar to be true, but it is false"},
        UnmetWait{"hidden",
                  [](PlayedGame& game) { return game.waitForVisible("loadbar", false, 100); },
                  "the visible of loadbar to be false, but it is true"},
        UnmetWait{"x", [](PlayedGame& game) { return game.waitForX("loadbar", 0, 100); },
                  "the x of loadbar to be 0.0, but it is 640"},
        UnmetWait{"zoom", [](PlayedGame& game) { return game.waitForZoomIn("loadbar", 2, 100); },
                  "the scaleX of loadbar to be 2.0, but it is 1"},
        UnmetWait{"missing",
                  [](PlayedGame& game) { return game.waitForFrame("nothing.here", 1, 100); },
                  "nothing.here to be 1.0, but it does not exist"},
        UnmetWait{"still", [](PlayedGame& game) { return game.waitForStill("loadbar.bar", 100); },
                  "waited 100 ms for loadbar.bar to stand still, but it still moves"},
        UnmetWait{"scene", [](PlayedGame& game) { return game.waitForScene("menuPage", 100); },
                  "waited 100 ms for the scene \"menuPage\", but the root is on no scene"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(PlayedGame, ARefusedCommandFailsWithTheCommandAndTheAnswer) {
  PlayedGame game;
  EXPECT_NONFATAL_FAILURE(
      game.press("nothing.here"),
      R"({"cmd":"press","path":"nothing.here"} -> {"ok":false,"error":"nothing is at path)");
  // The object exists here, so the driver accepts the question; it is the fixture that fails the
  // test because a text field has no frame.
  EXPECT_NONFATAL_FAILURE(game.frame("Loader_txt"), "Loader_txt is no clip");
}

TEST(PlayedGame, TheRawLineAndAnswerAreLeftToTheTest) {
  PlayedGame game;
  // Searching backwards from position 0 can match only at the start, so a result of 0 means that
  // the answer begins with this text.
  EXPECT_EQ(game.raw(R"({"cmd":"dance"})").rfind(R"({"ok":false,"error":"unknown command)", 0), 0u);
  EXPECT_EQ(game.raw(R"({"cmd":"advance","ms":10})").rfind(R"({"ok":true,"time":10,)", 0), 0u);
}

TEST(PlayedGame, PlaysOnTheScreenItIsGiven) {
  PlayedGame game({.screenWidth = 1024, .screenHeight = 768});
  // Removed with the screenshot in it when the test ends.
  const rt::test::TempFolder folder;
  const std::string file = (folder.path() / "screen.png").string();
  EXPECT_EQ(game.raw(R"({"cmd":"screenshot","file":")" + file + R"("})").rfind(R"({"ok":true)", 0),
            0u);
  std::ifstream in(file, std::ios::binary);
  // The two iterators cannot become bytes, so the braces pick the vector's range constructor and
  // read the file to its end.
  const auto image = rt::decodeImage(std::vector<std::uint8_t>{std::istreambuf_iterator<char>(in),
                                                               std::istreambuf_iterator<char>()});
  ASSERT_TRUE(image);
  EXPECT_EQ(image->width, 1024);
  EXPECT_EQ(image->height, 768);
  // The middle of a 1024 pixel screen would be 512; 640 shows that the screen's size does not
  // reach the stage coordinates.
  EXPECT_EQ(game.object("loadbar").x, 640) << "in the stage's own coordinates";
}

}  // namespace
}  // namespace app::test
