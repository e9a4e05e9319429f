// The whole game as a child plays it, through the driver: the title, the three levels one after
// the other on the map, the final screen, and back to the title for another run.
#include <gtest/gtest.h>

#include "tests/cooking/kitchen_player.h"
#include "tests/decorating/decorating_player.h"
#include "tests/level1/level1_player.h"

namespace {

using app::test::PlayedGame;
using app::test::Value;

// Waits for the map's icons and opens level `level`.
void openLevel(PlayedGame& game, int level) {
  const std::string icon = "iconMc" + std::to_string(level);
  game.waitForStill(icon);
  EXPECT_EQ(game.frame(icon), 1) << "open";
  game.tap(icon);
}

// Level 2 from its welcome panel to its closing panel's next button.
void playTheKitchen(PlayedGame& game) {
  game.waitForZoomIn("finaltext");
  game.tap("finaltext.nextBtnMc22");
  cooking::test::playPot(game);
  cooking::test::playBowls(game);
  cooking::test::playFirstPan(game);
  cooking::test::playSecondPot(game);
  cooking::test::playLayering(game);
  cooking::test::playIntoTheOven(game);
  cooking::test::playWashingUp(game);
  cooking::test::playServing(game);
  game.waitForFrame("finaltext", 1);
  game.waitForZoomIn("finaltext");
  game.tap("finaltext.nextBtnMc3");
}

TEST(WholeGame, PlaysFromTheTitleThroughTheThreeLevelsToTheFinalScreenAndBack) {
  PlayedGame game;
  game.toMap();

  openLevel(game, 1);
  level1::test::playShopping(game);
  level1::test::playCheckout(game);
  level1::test::playGiftMachine(game);
  level1::test::playVending(game);
  ASSERT_EQ(game.scene(), "menuPage");

  openLevel(game, 2);
  ASSERT_EQ(game.scene(), "page2");
  playTheKitchen(game);
  ASSERT_EQ(game.scene(), "menuPage");

  openLevel(game, 3);
  ASSERT_EQ(game.scene(), "page3");
  game.waitForY("subPanel", 51);
  decorating::test::layBothPieces(game);
  decorating::test::openCategory(game, 2);
  decorating::test::decorate(game, 2, 5);
  game.tap("showbut");
  ASSERT_EQ(game.scene(), "finalPage");
  EXPECT_EQ(game.frame(decorating::test::layer(2)), 5) << "the dish as the child left it";

  game.waitForZoomIn("replayBut");
  game.tap("replayBut");
  EXPECT_EQ(game.scene(), "startpage");
  EXPECT_EQ(game.flag("selectNo2"), Value(0.0));
  game.waitForZoomIn("playbut", 1, 5000);
  game.tap("playbut");
  ASSERT_EQ(game.scene(), "menuPage");
  game.waitForStill("iconMc3");
  EXPECT_EQ(game.frame("iconMc1"), 1);
  EXPECT_EQ(game.frame("iconMc2"), 2) << "locked again";
  EXPECT_EQ(game.frame("iconMc3"), 2);
  for (const std::string& line : game.log())
    EXPECT_EQ(line.find("names nothing"), std::string::npos) << line;
}

// The same play on a device with the house ads: every interstitial comes where the game puts
// it, and a child closes each one.
TEST(WholeGame, PlaysWithTheHouseAdsAndEveryInterstitialIsClosedByAChild) {
  PlayedGame game(app::test::PlaySetup{.ads = "house", .secondNetwork = "house"});
  const auto closeAd = [&](std::string_view panel, std::string_view button) {
    game.waitForVisible(panel);
    game.advance(2500);  // its countdown
    game.tap(button);
    EXPECT_FALSE(game.exists(panel));
  };
  // The map after an interstitial, once its level icons have flown in.
  const auto onTheMap = [&] {
    game.waitForScene("menuPage");
    game.advance(2000);
    for (const char* icon : {"iconMc1", "iconMc2", "iconMc3"})
      game.waitForStill(icon);
  };
  const auto throughTheAdBreak = [&] {
    closeAd("stage.houseAd", "stage.houseAd.closeBtn");
    onTheMap();
  };
  game.waitForScene("startpage");
  game.waitForZoomIn("playbut");
  game.tap("playbut");
  closeAd("stage.houseAd", "stage.houseAd.closeBtn");
  onTheMap();

  openLevel(game, 1);
  ASSERT_EQ(game.scene(), "page1");
  level1::test::playShopping(game);
  level1::test::playCheckout(game);
  level1::test::playGiftMachine(game);
  level1::test::playVending(game);
  if (game.scene() != "menuPage") throughTheAdBreak();

  openLevel(game, 2);
  playTheKitchen(game);
  if (game.scene() != "menuPage") throughTheAdBreak();

  openLevel(game, 3);
  game.waitForY("subPanel", 51);
  decorating::test::layBothPieces(game);
  game.tap("showbut");
  ASSERT_EQ(game.scene(), "finalPage");
  closeAd("stage.secondNetworkInterstitial", "stage.secondNetworkInterstitial.btnClose");
  EXPECT_EQ(game.flag("tarvexInterstitial"), Value(false));
  game.waitForZoomIn("replayBut");
  game.tap("replayBut");
  EXPECT_EQ(game.scene(), "startpage");
}

}  // namespace
