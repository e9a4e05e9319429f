// The interstitials where the game puts them, with the house ads and with ads that fail: the
// play button's after the overlay, the ad break's, the final screen's second network; each
// muted while it shows and closed by a child.
#include <gtest/gtest.h>

#include <memory>

#include "tests/support/played_game.h"
#include "tests/support/temp_folder.h"

namespace {

using app::test::PlayedGame;
using app::test::PlaySetup;
using app::test::Value;

constexpr std::string_view houseAd = "stage.houseAd";
constexpr std::string_view closeButton = "stage.houseAd.closeBtn";

void toPlayButton(PlayedGame& game) {
  game.waitForScene("startpage");
  game.waitForVisible("playbut");
  game.waitForStill("playbut");
}

// Waits for the house ad, then closes it as a child does: a press on the close button once it
// has finished counting down.
void closeTheHouseAd(PlayedGame& game) {
  game.waitForVisible(houseAd);
  game.advance(2500);
  game.tap(closeButton);
}

TEST(Ads, ThePlayButtonShowsAnInterstitialAfterTheOverlayAndClosingItLeadsToTheMap) {
  PlayedGame game(PlaySetup{.ads = "house"});
  toPlayButton(game);
  const double heard = game.sounds().mixer.value_or(-1);
  game.tap("playbut");
  EXPECT_EQ(game.flag("preloaderActive"), Value(true));
  EXPECT_TRUE(game.visible("stage.loadingAd")) << "the overlay first";
  EXPECT_FALSE(game.exists(houseAd));
  game.advance(3200);
  EXPECT_TRUE(game.exists(houseAd)) << "after three seconds";
  EXPECT_EQ(game.sounds().mixer, 0) << "muted while it shows";
  EXPECT_EQ(game.scene(), "startpage");
  closeTheHouseAd(game);
  game.waitForScene("menuPage");
  EXPECT_FALSE(game.exists(houseAd));
  EXPECT_EQ(game.sounds().mixer, heard);
  EXPECT_EQ(game.flag("preloaderActive"), Value(false));
}

TEST(Ads, AFailedInterstitialLeadsToTheMapAllTheSame) {
  PlayedGame game(PlaySetup{.ads = "failing"});
  toPlayButton(game);
  const double heard = game.sounds().mixer.value_or(-1);
  game.tap("playbut");
  game.waitForScene("menuPage");
  EXPECT_EQ(game.sounds().mixer, heard);
  EXPECT_EQ(game.flag("preloaderActive"), Value(false));
  const auto log = game.log();
  EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const std::string& line) {
    return line.find("[AdMob]") != std::string::npos;
  }));
}

TEST(Ads, TheAdBreakShowsAnInterstitialAndGoesOnToTheMap) {
  PlayedGame game(PlaySetup{.ads = "house"});
  game.waitForScene("startpage");
  game.enter("dummyPage");
  closeTheHouseAd(game);
  game.waitForScene("menuPage");
  EXPECT_EQ(game.flag("preloaderActive"), Value(false));
}

TEST(Ads, TheFinalScreenShowsTheSecondNetworksInterstitial) {
  PlayedGame game(PlaySetup{.ads = "house", .secondNetwork = "house"});
  game.waitForScene("startpage");
  game.advance(3000);  // the second network has started and cached its interstitial
  game.enter("finalPage");
  game.waitForVisible("stage.secondNetworkInterstitial");
  EXPECT_EQ(game.flag("tarvexInterstitial"), Value(true));
}

TEST(Ads, WithoutASecondNetworkTheFinalScreenAsksForNothingAndTheFlagWaits) {
  PlayedGame game(PlaySetup{.ads = "house", .secondNetwork = "none"});
  game.waitForScene("startpage");
  game.enter("finalPage");
  game.advance(3000);
  EXPECT_FALSE(game.exists("stage.secondNetworkInterstitial"));
  EXPECT_EQ(game.flag("tarvexInterstitial"), Value(true));
}

// The rating prompt asks on the title once its time has come (the second run's first title),
// only on a device with ads, and a choice holds across starts.
TEST(Ads, TheTitleAsksForARatingInItsTimeAndNeverMeansNever) {
  rt::test::TempFolder device;
  const auto run = [&](std::string ads) {
    auto game = std::make_unique<PlayedGame>(
        PlaySetup{.dataDir = device.path().string(), .ads = std::move(ads)});
    game->waitForScene("startpage");
    game->advance(1000);
    return game;
  };
  EXPECT_FALSE(run("house")->exists("stage.ratingDialog")) << "the first run asks nothing";
  EXPECT_FALSE(run("none")->exists("stage.ratingDialog")) << "never without ads";
  {
    auto game = run("house");
    ASSERT_TRUE(game->exists("stage.ratingDialog"));
    game->tap("stage.ratingDialog.neverBtn");
    EXPECT_FALSE(game->exists("stage.ratingDialog"));
  }
  EXPECT_FALSE(run("house")->exists("stage.ratingDialog")) << "never means never";
}

}  // namespace
