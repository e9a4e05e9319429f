// The buttons that stand in every scene, as a child meets them in the whole game: the mute
// buttons toggle wherever the finger lands on them, and a button hovered while it zooms in is
// given back its own size when the finger leaves.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/support/played_game.h"

namespace shell {
namespace {

using app::test::Place;
using app::test::PlayedGame;

// Five places on a button: its middle, and halfway to each corner.
std::vector<Place> placesOn(PlayedGame& game, std::string_view button) {
  const auto box = *game.object(button).bounds;
  const Place middle = box.middle();
  std::vector<Place> places{middle};
  for (const double x : {box.left, box.right})
    for (const double y : {box.top, box.bottom})
      places.push_back({(middle.x + x) / 2, (middle.y + y) / 2});
  return places;
}

class MuteButtonTest : public ::testing::TestWithParam<const char*> {};

TEST_P(MuteButtonTest, APressAnywhereOnItTogglesItInEitherState) {
  const char* button = GetParam();
  PlayedGame game;
  game.toMap();
  int expected = 1;
  for (const Place& place : placesOn(game, button)) {
    for (int press = 0; press < 2; ++press) {  // off, then on again, from the same place
      game.tapAt(place);
      expected = 3 - expected;
      ASSERT_EQ(game.frame(button), expected) << "at " << place.x << ", " << place.y;
    }
  }
}

TEST(MuteButton, TheMusicComesBackWhenItIsTurnedOnAgain) {
  PlayedGame game;
  game.toMap();
  game.tap("snd_mc");
  ASSERT_EQ(game.frame("snd_mc"), 2);
  game.played();
  game.tap("snd_mc");
  EXPECT_EQ(game.frame("snd_mc"), 1);
  EXPECT_EQ(game.played(), std::vector<std::string>{"bg1"});
}

INSTANTIATE_TEST_SUITE_P(Buttons, MuteButtonTest, ::testing::Values("snd_mc", "snd_mc1"),
                         [](const auto& info) { return std::string(info.param); });

// A button zooming in, and when, after its scene's entry, the finger comes over it.
struct HoveredZoom {
  const char* scene;
  const char* button;
  double afterEntryMs;
};

void PrintTo(const HoveredZoom& hovered, std::ostream* out) {
  *out << hovered.button;
}

class HoveredZoomTest : public ::testing::TestWithParam<HoveredZoom> {
 protected:
  // The game in the scene, `ms` after its entry.
  static void playTo(PlayedGame& game, const HoveredZoom& hovered, double ms) {
    game.waitForScene("startpage");
    if (std::string_view(hovered.scene) != "startpage") {
      game.toMap();
      game.tap("iconMc1");
    }
    game.advance(ms);
  }
};

TEST_P(HoveredZoomTest, GivesTheButtonBackItsOwnSize) {
  const HoveredZoom& hovered = GetParam();
  PlayedGame untouched;
  playTo(untouched, hovered, 8000);
  const auto own = untouched.object(hovered.button);

  PlayedGame game;
  playTo(game, hovered, hovered.afterEntryMs);
  game.moveTo(untouched.middle(hovered.button));
  game.waitForStill(hovered.button);
  game.moveTo({640, 200});  // away from all four
  game.advance(8000 - hovered.afterEntryMs);
  const auto after = game.object(hovered.button);
  EXPECT_EQ(after.scaleX, own.scaleX);
  EXPECT_EQ(after.scaleY, own.scaleY);
}

INSTANTIATE_TEST_SUITE_P(Buttons, HoveredZoomTest,
                         ::testing::Values(HoveredZoom{"startpage", "playbut", 1700},
                                           HoveredZoom{"startpage", "moregames", 2000},
                                           HoveredZoom{"page1", "menuBut1", 1200},
                                           HoveredZoom{"page1", "bgArrow", 5400}),
                         [](const auto& info) { return std::string(info.param.button); });

}  // namespace
}  // namespace shell
