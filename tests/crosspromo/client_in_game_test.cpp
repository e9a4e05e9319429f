// The game registers with the cross-promotion server at boot, and again after a change of the
// device's network once the client allows; a server that is not there stops nothing.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/headless_game.h"
#include "crosspromo/kal_voran.h"
#include "tests/crosspromo/client_fixture.h"
#include "tests/crosspromo/played_with_server.h"
#include "tests/support/case_name.h"
#include "tests/support/played_game.h"
#include "tests/support/temp_folder.h"

namespace com::kalvoran::test {
namespace {

using app::test::PlayedGame;
using app::test::PlaySetup;

// Plays on until the server has had `count` requests, or 10 s of real time.
bool playUntilRequests(PlayedGame& game, FakeCrosspromoServer& server, std::size_t count) {
  return playUntil(game, [&] { return server.requests().size() >= count; });
}

TEST(CrossPromotionInTheGame, RegistersAtBootAndAgainAfterANetworkChange) {
  FakeCrosspromoServer server;
  ASSERT_TRUE(server.running());
  server.answer("getAuth/index", {.body = acceptedAuth()});
  PlayedGame game(PlaySetup{.crosspromoServer = server.address()});
  ASSERT_TRUE(playUntilRequests(game, server, 1));
  const std::string first = server.targets().at(0);
  EXPECT_TRUE(first.starts_with(std::string("/index.php?r=getAuth/index&key=") +
                                std::string(KalVoran::buildGameKey()) + "&install=true&udid="))
      << first;
  EXPECT_TRUE(
      first.ends_with("&instantiate=true&installed_games=" + std::string(KalVoran::buildGameKey())))
      << first;

  game.raw(R"({"cmd":"network"})");
  game.advance(500);
  EXPECT_EQ(server.requests().size(), 1u) << "within the first request's window";
  game.advance(6000);
  game.raw(R"({"cmd":"network"})");
  ASSERT_TRUE(playUntilRequests(game, server, 2));
  EXPECT_NE(server.targets().at(1).find("&install=false&"), std::string::npos);
}

TEST(CrossPromotionInTheGame, AServerThatIsNotThereStopsNothing) {
  FakeCrosspromoServer server;
  const std::string address = server.address();
  server.stop();
  PlayedGame game(PlaySetup{.crosspromoServer = address});
  game.toMap();
  EXPECT_EQ(game.scene(), "menuPage");
}

// The more-games screen as a parent meets it: it opens over the game, a tap on a game opens its
// store page and is reported, and the next start shows it without a network.
TEST(CrossPromotionInTheGame, TheMoreGamesScreenOpensReportsATapAndComesBackOffline) {
  rt::test::TempFolder device;
  {
    FakeCrosspromoServer server;
    ASSERT_TRUE(server.running());
    answerWithServedIcons(server);
    PlayedGame game(
        PlaySetup{.dataDir = device.path().string(), .crosspromoServer = server.address()});
    ASSERT_TRUE(playUntilRequests(game, server, 1));
    // Until both icons are in the cache, which is what lets the screen come back offline.
    const auto cached = device.path() / "documents" / "kalvoranmoreApps";
    ASSERT_TRUE(playUntil(game, [&] {
      return std::filesystem::exists(cached / "12/34/ico.ibm") &&
             std::filesystem::exists(cached / "56/78/ico.ibm");
    })) << "the icons never came";
    game.raw(R"({"cmd":"moreGames"})");
    EXPECT_TRUE(game.visible("stage.moreGames"));
    EXPECT_EQ(game.object("stage.moreGames.list.rows.row0.txtTitle").text, "Bubble Bakery");
    game.tap("stage.moreGames.list.rows.row0.btnInstall");
    ASSERT_TRUE(playUntilRequests(game, server, 3));  // the impression, then the click
    const auto targets = server.targets();
    EXPECT_TRUE(std::any_of(targets.begin(), targets.end(), [](const std::string& target) {
      return target.find("r=sendData/moreappsClick&id_campaign=12&game_id=34&") !=
             std::string::npos;
    }));
    EXPECT_NE(game.raw(R"({"cmd":"opened"})").find("market://details?id=com.example.bubble"),
              std::string::npos);
    game.tap("stage.moreGames.mcHead.btnClose");
    EXPECT_FALSE(game.exists("stage.moreGames"));
  }
  FakeCrosspromoServer gone;
  const std::string address = gone.address();
  gone.stop();
  PlayedGame again(PlaySetup{.dataDir = device.path().string(), .crosspromoServer = address});
  again.advance(2000);
  again.raw(R"({"cmd":"moreGames"})");
  EXPECT_TRUE(again.visible("stage.moreGames"));
  EXPECT_EQ(again.object("stage.moreGames.list.rows.row1.txtTitle").text, "Pancake Party");
}

// The house ad shows one of the maker's games from the cross-promotion cache, and a tap on it
// leads to that game's store page.
TEST(CrossPromotionInTheGame, TheHouseAdShowsOneOfTheMakersGames) {
  FakeCrosspromoServer server;
  ASSERT_TRUE(server.running());
  answerWithServedIcons(server);
  PlayedGame game(PlaySetup{.crosspromoServer = server.address(), .ads = "house"});
  ASSERT_TRUE(playUntilRequests(game, server, 1));
  // Until an icon has come, which is what the house ad shows.
  ASSERT_TRUE(playUntil(game, [&] {
    return game.game().services().crossPromotion->gameWithIcon() != nullptr;
  })) << "no icon came";
  game.waitForScene("startpage");
  game.waitForVisible("playbut");
  game.waitForStill("playbut");
  game.tap("playbut");
  game.waitForVisible("stage.houseAd");
  // Whichever icon came first.
  const std::string title = game.object("stage.houseAd.gameCard.titleTxt").text.value_or("");
  ASSERT_TRUE(title == "Bubble Bakery" || title == "Pancake Party") << title;
  game.tap("stage.houseAd.gameCard");
  const std::string store = title == "Bubble Bakery" ? "market://details?id=com.example.bubble"
                                                     : "market://details?id=com.example.pancake";
  EXPECT_NE(game.raw(R"({"cmd":"opened"})").find(store), std::string::npos);
}

struct SceneButton {
  std::string what;  // the scene
  std::string button;
};

class MoreGamesButtons : public testing::TestWithParam<SceneButton> {};

// Every scene's more-games button opens the screen over the scene, which stays as it was.
TEST_P(MoreGamesButtons, OpenTheScreenOverTheScene) {
  FakeCrosspromoServer server;
  ASSERT_TRUE(server.running());
  server.answer("getAuth/index", {.body = acceptedAuth()});
  PlayedGame game(PlaySetup{.crosspromoServer = server.address()});
  ASSERT_TRUE(playUntilRegistered(game));
  game.waitForScene("startpage");
  if (GetParam().what != "startpage") game.enter(GetParam().what);
  game.waitForButtonMode(GetParam().button);
  game.waitForVisible(GetParam().button);
  game.waitForStill(GetParam().button);
  const int frame = game.state().frame;
  game.tap(GetParam().button);
  EXPECT_TRUE(game.exists("stage.moreGames")) << "the screen opened";
  EXPECT_EQ(game.scene(), GetParam().what);
  EXPECT_EQ(game.state().frame, frame);
  const auto log = game.log();
  EXPECT_NE(std::find(log.begin(), log.end(), "more games"), log.end());
}

INSTANTIATE_TEST_SUITE_P(
    EveryScene, MoreGamesButtons,
    testing::Values(SceneButton{"startpage", "moregames"}, SceneButton{"menuPage", "moregames6"},
                    SceneButton{"page1", "moregames1"}, SceneButton{"page2", "moregames1"},
                    SceneButton{"page11", "moregames2"}, SceneButton{"page13", "moregames2"},
                    SceneButton{"page3", "moregames2"}, SceneButton{"page12", "moregames3"},
                    SceneButton{"finalPage", "moregames4"}),
    rt::test::NameByWhat());

// A trip to the store through one of the maker's games mutes the game until the player is back;
// a screen closed without one changes nothing of the sound.
TEST(CrossPromotionInTheGame, AGameTappedOnTheScreenMutesUntilThePlayerComesBack) {
  FakeCrosspromoServer server;
  ASSERT_TRUE(server.running());
  server.answer("getAuth/index", {.body = acceptedAuth()});
  PlayedGame game(PlaySetup{.crosspromoServer = server.address()});
  ASSERT_TRUE(playUntilRegistered(game));
  game.waitForScene("startpage");
  game.waitForVisible("moregames");
  game.waitForStill("moregames");
  const auto mixer = [&] { return game.sounds().mixer.value_or(-1); };
  const double heard = mixer();

  game.tap("moregames");
  game.tap("stage.moreGames.mcHead.btnClose");
  EXPECT_FALSE(game.exists("stage.moreGames"));
  EXPECT_EQ(mixer(), heard) << "closed without a click";
  EXPECT_EQ(game.flag("KalVoranOutClick"), app::test::Value(false));

  game.tap("moregames");
  game.tap("stage.moreGames.list.rows.row0.btnInstall");
  EXPECT_EQ(mixer(), 0) << "away at the store";
  EXPECT_EQ(game.flag("KalVoranOutClick"), app::test::Value(true));
  EXPECT_EQ(game.flag("tarvexInterstitial"), app::test::Value(true));
  game.raw(R"({"cmd":"focus","active":false})");
  game.raw(R"({"cmd":"focus","active":true})");
  EXPECT_EQ(mixer(), heard) << "back from the store";
  EXPECT_EQ(game.flag("KalVoranOutClick"), app::test::Value(false));
}

}  // namespace
}  // namespace com::kalvoran::test
