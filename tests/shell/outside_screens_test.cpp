// The game around other apps' screens: what each of the second network's events does to the
// sound and to the flags the leave dialog reads, and the interstitials' hook points without ads.
#include "shell/outside/outside_screens.h"

#include <gtest/gtest.h>

#include "app/headless_game.h"
#include "tests/support/case_name.h"
#include "tests/support/played_game.h"

namespace {

using app::test::PlayedGame;
using app::test::Value;
using Event = shell::OutsideScreens::NetworkEvent;

// One row of the table: the events are sent in order to a fresh game, and the expectations hold
// after the last of them.
struct NetworkCase {
  std::string what;
  std::vector<Event> events;
  bool muted;               // after the events
  bool tarvexInterstitial;  // ... starting from true
  bool tarvexSoundOff;
  int moreAppsCached;
};

class SecondNetworkEvents : public testing::TestWithParam<NetworkCase> {};

TEST_P(SecondNetworkEvents, SetTheSoundAndTheFlags) {
  PlayedGame game;
  game.waitForScene("startpage");
  auto* outside = game.game().shell().outside();
  ASSERT_NE(outside, nullptr);
  // Starts from true so that a row expecting false proves that its events cleared the flag.
  game.game().shell().kit()->root().root()->vars().set(shell::OutsideScreens::tarvexInterstitial,
                                                       true);
  // The mixer level is optional; -1 marks one without a value and can't be mistaken for 0, the
  // muted level. Rows that aren't muted must end at the level found here.
  const double heard = game.sounds().mixer.value_or(-1);
  int cached = 0;
  for (const Event event : GetParam().events)
    outside->onSecondNetwork(event, [&] { ++cached; });
  EXPECT_EQ(game.sounds().mixer.value_or(-1), GetParam().muted ? 0 : heard);
  EXPECT_EQ(game.flag("tarvexInterstitial"), Value(GetParam().tarvexInterstitial));
  EXPECT_EQ(game.flag("tarvexSoundOff"), Value(GetParam().tarvexSoundOff));
  // Counts how often the events ran the callback: once for a more apps screen closed or dismissed,
  // not at all for one that failed or for an interstitial.
  EXPECT_EQ(cached, GetParam().moreAppsCached);
}

// The clicks mute and set both flags, and the closing event that follows in the paired rows undoes
// all three. The other rows show that an event arriving without a click leaves the sound on.
INSTANTIATE_TEST_SUITE_P(
    Table, SecondNetworkEvents,
    testing::Values(
        NetworkCase{
            "interstitial_dismissed", {Event::InterstitialDismissed}, false, false, false, 0},
        NetworkCase{"interstitial_failed", {Event::InterstitialFailed}, false, false, false, 0},
        NetworkCase{"interstitial_clicked", {Event::InterstitialClicked}, true, true, true, 0},
        NetworkCase{"clicked_then_closed",
                    {Event::InterstitialClicked, Event::InterstitialClosed},
                    false,
                    false,
                    false,
                    0},
        NetworkCase{"listing_clicked", {Event::MoreAppsListingClicked}, true, true, true, 0},
        NetworkCase{"listing_clicked_then_more_apps_closed",
                    {Event::MoreAppsListingClicked, Event::MoreAppsClosed},
                    false,
                    false,
                    false,
                    1},
        NetworkCase{"more_apps_dismissed", {Event::MoreAppsDismissed}, false, false, false, 1},
        NetworkCase{"more_apps_failed", {Event::MoreAppsFailed}, false, false, false, 0}),
    rt::test::NameByWhat());

TEST(SecondNetworkReturn, TheNextActivationAfterAClickUnmutesOnce) {
  PlayedGame game;
  game.waitForScene("startpage");
  const double heard = game.sounds().mixer.value_or(-1);
  game.game().shell().outside()->onSecondNetwork(Event::InterstitialClicked);
  EXPECT_EQ(game.sounds().mixer, 0);
  // Focus has to be lost before it can come back; the click itself has already muted the game, and
  // it is the return that restores the level.
  game.raw(R"({"cmd":"focus","active":false})");
  game.raw(R"({"cmd":"focus","active":true})");
  // Compared without a fallback, so the mixer must really hold a value here.
  EXPECT_EQ(game.sounds().mixer, heard);
  EXPECT_EQ(game.flag("tarvexSoundOff"), Value(false));
}

// A device without ads plays on at once, as before there were ads.
TEST(WithoutAds, ThePlayButtonTheAdBreakAndTheFinalScreenGoStraightOn) {
  PlayedGame game;
  game.toMap();
  EXPECT_EQ(game.scene(), "menuPage");
  EXPECT_EQ(game.flag("preloaderActive"), Value(false));
  game.enter("finalPage");
  // Gives the final screen three seconds in which an interstitial could have raised the flag.
  game.advance(3000);
  EXPECT_EQ(game.flag("tarvexInterstitial"), Value(false));
}

// The parent finds the privacy policy on the title, and one tap closes it again.
TEST(PrivacyButton, OpensThePolicyOverTheTitleAndItClosesWithOneTap) {
  PlayedGame game;
  game.waitForScene("startpage");
  game.waitForButtonMode("privacyBtn");
  game.tap("privacyBtn");
  EXPECT_TRUE(game.visible("stage.privacyPolicy"));
  game.tap("stage.privacyPolicy.btnClose");
  // Closing may either remove the policy or hide it. Existence is asked first, so visibility is
  // only looked up on an object that is still there.
  EXPECT_FALSE(game.exists("stage.privacyPolicy") && game.visible("stage.privacyPolicy"));
  EXPECT_EQ(game.scene(), "startpage");
}

}  // namespace
