// The game playing itself (--autoplay), headless in virtual time through the driver: from the
// title through the three levels to the final screen and the kept picture, in every seed, with
// nothing failing on the way.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "app/headless_game.h"
#include "tests/support/played_game.h"

namespace {

using app::test::PlayedGame;
using app::test::PlaySetup;

// Longer than any whole play: about ten minutes of game time.
constexpr double kWholePlayMs = 30 * 60 * 1000;
constexpr double kSliceMs = 10000;

// A line that says something went wrong. The web's lines about the servers of a build nobody
// configured (under .invalid, which nobody answers) are how such a build runs, not faults.
bool isError(const std::string& line) {
  if (line.find("names nothing") != std::string::npos) return true;
  if (line.find("[runtime]") == std::string::npos) return false;
  if (line.find("failed") == std::string::npos) return false;
  return line.find(".invalid") == std::string::npos;
}

// Lets the game play itself until the final screen shows with the picture kept, or the time is
// up, and a moment more; answers every line of the log on the way.
std::vector<std::string> playUntilKept(PlayedGame& game) {
  std::vector<std::string> lines;
  for (double played = 0; played < kWholePlayMs; played += kSliceMs) {
    game.advance(kSliceMs);
    for (std::string& line : game.log())
      lines.push_back(std::move(line));
    if (game.scene() == "finalPage" && game.saved()) break;
  }
  // The moment it takes to see the picture kept.
  game.advance(1000);
  for (std::string& line : game.log())
    lines.push_back(std::move(line));
  return lines;
}

class Autoplay : public testing::TestWithParam<std::uint64_t> {};

TEST_P(Autoplay, ReachesTheFinalScreenAndKeepsThePictureWithNothingFailing) {
  PlayedGame game(PlaySetup{.seed = GetParam(), .autoplay = true});
  const std::vector<std::string> lines = playUntilKept(game);

  ASSERT_EQ(game.scene(), "finalPage");
  const auto file = game.saved();
  ASSERT_TRUE(file) << "no picture kept";
  EXPECT_GT(std::filesystem::file_size(*file), 0u);
  bool said = false;
  std::string press;
  for (const std::string& line : lines) {
    EXPECT_FALSE(isError(line)) << line;
    said = said || line.find("[autoplay] the dish is kept") != std::string::npos;
    // Every press lands on what it meant: a press the scene did not take would come again.
    const bool presses =
        line.find(": takes ") != std::string::npos || line.find(": taps ") != std::string::npos;
    if (presses) {
      EXPECT_NE(line, press) << "a press that missed";
    }
    if (line.starts_with("[autoplay]")) press = presses ? line : std::string();
  }
  EXPECT_TRUE(said) << "it never said it was done";
  const auto& figures = game.game().autoplay()->figures();
  ASSERT_TRUE(figures.finishedMs);
  RecordProperty("game_ms", std::to_string(int(*figures.finishedMs)));
  RecordProperty("steps", std::to_string(figures.steps));

  // Done, it acts no more: the final screen stays, the finger rests.
  const auto before = game.state().pointer;
  game.advance(kSliceMs);
  EXPECT_EQ(game.scene(), "finalPage");
  const auto after = game.state().pointer;
  EXPECT_EQ(after.x, before.x);
  EXPECT_EQ(after.y, before.y);
  for (const std::string& line : game.log())
    EXPECT_EQ(line.find("[autoplay]"), std::string::npos) << line;
}

INSTANTIATE_TEST_SUITE_P(TenSeeds, Autoplay, testing::Range<std::uint64_t>(1, 11),
                         [](const testing::TestParamInfo<std::uint64_t>& info) {
                           return "Seed" + std::to_string(info.param);
                         });

// Seeds make plays of their own: where it drops, what it chooses and when it pauses.
TEST(AutoplaySeeds, TwoSeedsPlayTwoDifferentGames) {
  const auto play = [](std::uint64_t seed) {
    PlayedGame game(PlaySetup{.seed = seed, .autoplay = true});
    std::vector<std::string> moves;
    for (const std::string& line : playUntilKept(game))
      if (line.starts_with("[autoplay]")) moves.push_back(line);
    return moves;
  };
  const auto first = play(1);
  EXPECT_EQ(first, play(1)) << "the same seed plays the same game";
  EXPECT_NE(first, play(2));
}

// On a device with the house ads, it closes each interstitial with its close control, as a
// child does, and plays on to the kept picture.
TEST(AutoplayWithAds, ClosesEveryInterstitialAndKeepsThePicture) {
  PlayedGame game(PlaySetup{.seed = 4, .ads = "house", .secondNetwork = "house", .autoplay = true});
  int closed = 0;
  for (const std::string& line : playUntilKept(game)) {
    EXPECT_FALSE(isError(line)) << line;
    closed += line.find(": closes stage.") != std::string::npos;
  }
  EXPECT_EQ(game.scene(), "finalPage");
  EXPECT_TRUE(game.saved());
  EXPECT_GE(closed, 4) << "before the map, in two breaks, and the final screen's";
  EXPECT_FALSE(game.exists("stage.houseAd"));
  EXPECT_FALSE(game.exists("stage.secondNetworkInterstitial"));
}

// The driver's own commands still work while it plays: `until` and `advance` run its time, and
// a press of the driver lands like any finger's (here the music's mute button on the map).
TEST(AutoplayDriven, TheDriversCommandsMixWithItsPlay) {
  PlayedGame game(PlaySetup{.seed = 3, .autoplay = true});
  game.waitForScene("menuPage", 60000);
  game.sounds();
  game.tap("snd_mc");
  bool muted = false;
  for (const auto& event : game.sounds().events)
    muted = muted || event.op == "volume" || event.op == "stop" || event.op == "stopAll";
  EXPECT_TRUE(muted) << "the driver's tap on the mute button did nothing";
  playUntilKept(game);
  EXPECT_EQ(game.scene(), "finalPage");
  EXPECT_TRUE(game.saved());
}

}  // namespace
