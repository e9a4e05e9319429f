// The dialog over the whole game: the back key asks whether to leave, and a loss of focus mutes
// the game behind a panel that one tap takes away, except while a screen of another app is
// expected (an interstitial, the store).
#include <gtest/gtest.h>

#include <string>

#include "tests/crosspromo/client_fixture.h"
#include "tests/crosspromo/played_with_server.h"
#include "tests/support/case_name.h"
#include "tests/support/played_game.h"
#include "tests/support/temp_folder.h"

namespace {

using app::test::PlayedGame;
using app::test::PlaySetup;
using app::test::Value;
using com::kalvoran::test::playUntil;
using com::kalvoran::test::playUntilRegistered;

constexpr std::string_view dialog = "stage.leaveui";
constexpr std::string_view resumePanel = "stage.leaveui.resume_ui";
constexpr std::string_view leavePanel = "stage.leaveui.leave_ui";
constexpr std::string_view yes = "stage.leaveui.leave_ui.leaveui_yes";
constexpr std::string_view no = "stage.leaveui.leave_ui.leaveui_no";
constexpr std::string_view bannerIcon = "stage.leaveui.kalvoranBanner.banner.icoCont";

// Which panel the player sees: "resume", "leave", or "" when the dialog is closed.
std::string shown(PlayedGame& game) {
  const auto up = game.object(dialog);
  if (!up.onStage || !up.visible) return "";
  const bool resume = game.visible(resumePanel);
  const bool leave = game.visible(leavePanel);
  if (resume == leave) return "both or neither";
  return resume ? "resume" : "leave";
}

double mixer(PlayedGame& game) {
  return game.sounds().mixer.value_or(-1);
}

void onTheTitle(PlayedGame& game) {
  game.waitForScene("startpage");
  game.waitForVisible("playbut");
  game.waitForStill("playbut");
}

// One loss of focus after another, as the player meets them: in a scene it mutes behind the
// resume panel; a trip to the store and an awaited interstitial each excuse theirs; the store
// reached from the dialog's own banner leaves the game muted until the panel is tapped.
TEST(LeaveDialog, ALossOfFocusMutesBehindTheResumePanelUnlessAnOutsideScreenIsExpected) {
  com::kalvoran::test::FakeCrosspromoServer server;
  ASSERT_TRUE(server.running());
  com::kalvoran::test::answerWithServedIcons(server);
  PlayedGame game(PlaySetup{.crosspromoServer = server.address(), .ads = "house"});
  ASSERT_TRUE(playUntilRegistered(game));
  onTheTitle(game);
  const double heard = mixer(game);
  ASSERT_GT(heard, 0);

  // In a scene: muted behind the panel; the focus back changes nothing; a tap resumes.
  game.focus(false);
  EXPECT_EQ(shown(game), "resume");
  EXPECT_EQ(mixer(game), 0);
  game.focus(true);
  EXPECT_EQ(shown(game), "resume");
  EXPECT_EQ(mixer(game), 0) << "still muted until the tap";
  game.tap(resumePanel);
  EXPECT_EQ(shown(game), "");
  EXPECT_EQ(mixer(game), heard);

  // A game of the maker's tapped on the more-games screen: the trip to the store is excused
  // once, and the next loss of focus is the player's again.
  game.tap("moregames");
  game.tap("stage.moreGames.list.rows.row0.btnInstall");
  EXPECT_EQ(game.flag("tarvexInterstitial"), Value(true));
  game.focus(false);
  EXPECT_EQ(shown(game), "");
  EXPECT_EQ(game.flag("tarvexInterstitial"), Value(false));
  game.focus(true);
  EXPECT_EQ(mixer(game), heard) << "back from the store";
  game.tap("stage.moreGames.mcHead.btnClose");
  game.focus(false);
  EXPECT_EQ(shown(game), "resume");

  // The store reached from the banner on the resume panel: back from it, still muted until the
  // panel is tapped.
  ASSERT_TRUE(playUntil(game, [&] { return game.object(bannerIcon).bounds.has_value(); }));
  game.tap(bannerIcon);
  EXPECT_EQ(game.flag("KalVoranOutClick"), Value(true));
  game.focus(false);
  game.focus(true);
  EXPECT_EQ(shown(game), "resume");
  EXPECT_EQ(mixer(game), 0);
  game.tap(resumePanel);
  EXPECT_EQ(mixer(game), heard);

  // The play button's interstitial takes the focus while it is awaited: nothing opens; once it
  // is closed, the next loss of focus opens the panel.
  ASSERT_TRUE(playUntil(game, [&] {
    return game.game().services().crossPromotion->gameWithIcon() != nullptr;
  })) << "the house ad shows one of the maker's games, once its icon has come";
  game.advance(5000);  // no interstitial comes right after the player's return
  game.tap("playbut");
  game.waitForVisible("stage.houseAd");
  ASSERT_EQ(game.flag("preloaderActive"), Value(true));
  game.focus(false);
  EXPECT_EQ(shown(game), "");
  game.focus(true);
  game.advance(2500);
  game.tap("stage.houseAd.closeBtn");
  game.waitForScene("menuPage");
  game.focus(false);
  EXPECT_EQ(shown(game), "resume");
}

// The back key asks; no goes back to the scene as it was, which played on meanwhile.
TEST(LeaveDialog, TheBackKeyAsksAndNoGoesBackToTheSceneWhereItWas) {
  PlayedGame game;
  game.toMap();
  const double heard = mixer(game);
  game.key("back");
  EXPECT_EQ(shown(game), "leave");
  EXPECT_EQ(mixer(game), heard) << "asking does not touch the sound";
  game.key("back");
  game.key("menu");
  EXPECT_EQ(shown(game), "leave") << "one panel, however often asked";
  game.key("search");
  EXPECT_EQ(shown(game), "leave");
  EXPECT_EQ(game.press("iconMc1").rfind("stage.leaveui", 0), 0u) << "the scene takes no taps";
  game.release();
  game.tap(no);
  EXPECT_EQ(shown(game), "");
  EXPECT_EQ(game.scene(), "menuPage");
  EXPECT_FALSE(game.game().runtime().app().exitRequested());
  EXPECT_EQ(mixer(game), heard);

  // Back over the resume panel asks too; no then leaves the game muted.
  game.focus(false);
  game.key("back");
  EXPECT_EQ(shown(game), "leave");
  game.tap(no);
  EXPECT_EQ(shown(game), "");
  EXPECT_EQ(mixer(game), 0) << "muted until something unmutes it";
}

TEST(LeaveDialog, AnotherKeyMutesWithoutShowingAnythingAndYesEndsTheAppMuted) {
  PlayedGame game;
  onTheTitle(game);
  const double heard = mixer(game);
  game.key("other");
  EXPECT_EQ(shown(game), "");
  EXPECT_EQ(mixer(game), 0);
  game.focus(false);
  game.tap(resumePanel);
  ASSERT_EQ(mixer(game), heard);

  game.key("menu");
  ASSERT_EQ(shown(game), "leave");
  game.tap(yes);
  EXPECT_TRUE(game.game().runtime().app().exitRequested());
  EXPECT_EQ(mixer(game), 0);
}

// The more-games screen hears the back key first: the key closes it and goes no further.
TEST(LeaveDialog, TheBackKeyClosesTheMoreGamesScreenOnly) {
  com::kalvoran::test::FakeCrosspromoServer server;
  ASSERT_TRUE(server.running());
  server.answer("getAuth/index", {.body = com::kalvoran::test::acceptedAuth()});
  PlayedGame game(PlaySetup{.crosspromoServer = server.address()});
  ASSERT_TRUE(playUntilRegistered(game));
  onTheTitle(game);
  game.tap("moregames");
  ASSERT_TRUE(game.visible("stage.moreGames"));
  game.key("back");
  EXPECT_FALSE(game.exists("stage.moreGames") && game.visible("stage.moreGames"));
  EXPECT_EQ(shown(game), "");
  game.key("back");
  EXPECT_EQ(shown(game), "leave");
}

// The dialog is 90% of the stage's width in the art's proportions, centred, and the banner's
// place scales with it; the texts are the player's language.
struct StageCase {
  std::string what;
  int screenWidth;
  int screenHeight;
  std::string language;
  std::string question;
};

class LeaveDialogOnStages : public testing::TestWithParam<StageCase> {};

TEST_P(LeaveDialogOnStages, IsCentredInTheArtsProportionsAndSpeaksThePlayersLanguage) {
  const StageCase& c = GetParam();
  PlayedGame game(PlaySetup{
      .screenWidth = c.screenWidth, .screenHeight = c.screenHeight, .language = c.language});
  onTheTitle(game);
  game.key("back");
  const auto up = game.object(dialog);
  EXPECT_EQ(up.x, 64);
  EXPECT_EQ(up.y, 13) << "1152 × 694 on the stage of 1280 × 720";
  EXPECT_EQ(up.scaleX, 1);
  EXPECT_DOUBLE_EQ(game.object(leavePanel).scaleX, 1152.0 / 1269);
  EXPECT_DOUBLE_EQ(game.object(leavePanel).scaleY, 694.0 / 765);
  EXPECT_EQ(game.object("stage.leaveui.leave_ui.leave_txt").text, c.question);
  // A tap beside the dialog reaches nothing of the game.
  EXPECT_EQ(game.press("snd_mc").rfind("stage.leaveui", 0), 0u);
  game.release();
}

INSTANTIATE_TEST_SUITE_P(Stages, LeaveDialogOnStages,
                         testing::Values(StageCase{"wide_english", 1280, 720, "en-US",
                                                   "Do you want to leave the game?"},
                                         StageCase{"square_german", 1024, 768, "de-DE",
                                                   "Willst du das Spiel verlassen?"}),
                         rt::test::NameByWhat());

}  // namespace
