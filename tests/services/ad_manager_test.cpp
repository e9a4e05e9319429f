/*
 * Runs the ad manager on a clock that the tests advance by hand, and checks what it reports, in
 * what order and when. A test builds a run, asks the manager for a banner, an interstitial or a
 * wait, advances the runtime, then compares the recorded events, the log lines and what stands on
 * the stage. The network underneath changes with the test: house ads that can be shown and tapped,
 * ads whose loads fail, or none. Events are recorded from the call to listen onwards, so that call
 * has to come before time is advanced.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "localization/translate_class.h"
#include "runtime/art/art_check.h"
#include "runtime/art/art_loader.h"
#include "runtime/debug_log.h"
#include "runtime/device/device_info.h"
#include "runtime/device/recording_url_opener.h"
#include "runtime/render/svg_pictures.h"
#include "runtime/runtime.h"
#include "runtime/storage/local_stores.h"
#include "runtime/storage/posix_file_io.h"
#include "runtime/text_field.h"
#include "services/ad_mob_as_v3.h"
#include "services/failing_ads.h"
#include "services/house_ads.h"
#include "services/no_ads.h"
#include "tests/support/fake_text_measurer.h"
#include "tests/support/temp_folder.h"

namespace services {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;
using Manager = AdMobAsV3;

constexpr const char* unitId = "ca-app-pub-0000000000000000/0000000000";
constexpr const char* houseStore = "market://details?id=brisolde";

// Every house ad leads somewhere, so that a tap that reaches the ad would show.
HouseAdsSettings withStore(HouseAdsSettings settings) {
  // An address set by the test is kept; the default fills in for an empty one.
  if (settings.houseStoreUrl.empty()) settings.houseStoreUrl = houseStore;
  return settings;
}

// The game's art, read once: every test draws its overlays and panels from it.
rt::Library& gameArt() {
  // The static's initializer runs on the first call, so art problems are reported as failures of
  // whichever test gets here first and are not repeated later. ADD_FAILURE does not stop the test,
  // and the library is returned even with problems in it.
  static const auto library = [] {
    auto loaded = std::make_unique<rt::Library>();
    rt::SvgPictures pictures(BRISOLDE_ART_FOLDER);
    const auto result = rt::loadArt(BRISOLDE_ART_FOLDER, pictures, *loaded);
    for (const auto& problem : result.problems)
      ADD_FAILURE() << problem;
    return loaded;
  }();
  return *library;
}

// A run of the game with the manager over one network, listening to all six events.
struct AdRun {
  // Members are built in this order and destroyed in reverse. The log comes first so that it
  // already captures while the rest of the run, and later the manager, is constructed; the set-up
  // tests count lines written that early.
  rt::LogCapture log;
  rt::Runtime runtime;
  rt::DeviceInfo device;
  rt::RecordingUrlOpener opener;
  std::vector<std::string> events;

  void listen(Manager& manager) {
    // The handler captures this, so the run has to outlive the manager it listens to and must not
    // be moved. Tests that build their own manager declare it after the run, which makes it go
    // first.
    for (const auto name :
         {Manager::SCREEN_PRESENTED, Manager::SCREEN_DISMISSED, Manager::FAILED_LOAD,
          Manager::TIMER_ENDED, Manager::LEAVE_APPLICATION, Manager::DESTROY_BANNER})
      manager.addEventListener(name, "test",
                               [this](rt::Event& event) { events.push_back(event.type()); });
  }
  AdMobDevice deviceFor(AdExtension& extension) { return {runtime, gameArt(), extension, device}; }
  void tap(rt::Point point) {
    runtime.pointer().moveTo(point);
    runtime.pointer().press();
    runtime.pointer().release();
  }
  // Lines are compared whole, not searched for a part, so the expected text needs its "[AdMob] "
  // prefix and exact punctuation.
  int count(std::string_view line) const {
    return static_cast<int>(std::count(log.lines().begin(), log.lines().end(), line));
  }
  bool onStage(std::string_view name) { return runtime.stage().childByName(name) != nullptr; }
};

// The manager over the house ads, as the game makes it, past the quiet start of the run.
struct HouseRun : AdRun {
  // The network is declared before the manager because the manager is constructed over it; on the
  // way out the manager is destroyed first.
  HouseAds house;
  Manager manager;

  explicit HouseRun(HouseAdsSettings settings = {}, bool preload = true)
      : house({runtime.stage(), runtime.clock(), gameArt(), opener},
              withStore(std::move(settings))),
        manager(deviceFor(house), {.androidInterstitialId = unitId,
                                   .childDirected = true,
                                   .preloadInterstitials = preload}) {
    // Listening starts before the clock moves, so an event during the start of the run would be
    // recorded and upset the tests that expect an empty list. Six seconds outlast the five quiet
    // ones and also give the one-second preload time to finish.
    listen(manager);
    runtime.advance(seconds(6));
  }

  // Gives the middle of the button's bounds as they are now. It needs a panel on show: neither the
  // panel nor the bounds are checked before use.
  rt::Point closeButton() const {
    const auto box = house.panel()->find("closeBtn")->bounds();
    return {(box->left + box->right) / 2, (box->top + box->bottom) / 2};
  }
  // Two seconds is the whole countdown of the close button. If it has already run out, the clock
  // is not moved, so the test's own timing stays as it was.
  void waitForClosable() { runtime.advance(house.closable() ? milliseconds(0) : seconds(2)); }
};

TEST(AdManagerArt, TheGameArtHoldsWhatOverlaysAndPanelNeed) {
  // Both lists are checked in one go. Comparing with an empty vector, not just its size, makes a
  // failure print the problems themselves.
  auto expected = LoadingOverlay::artExpectations();
  for (auto& expectation : HouseAds::artExpectations())
    expected.push_back(expectation);
  EXPECT_EQ(rt::checkArt(gameArt(), expected), std::vector<std::string>{});
}

TEST(AdManagerSetUp, HouseAdsRecordWhatTheManagerAsked) {
  HouseRun run;
  EXPECT_TRUE(run.manager.isSupported());
  EXPECT_TRUE(Manager::isInit());
  EXPECT_TRUE(run.house.childDirected());
  ASSERT_EQ(run.house.interstitialIds().size(), 1u);  // the preload of the start
  EXPECT_EQ(run.house.interstitialIds()[0].first, unitId);
  // Ready because the preload finished within the six seconds the constructor let pass.
  EXPECT_TRUE(run.house.isInterstitialReady());
  // Exactly one of each: a second initialization or preload would raise a count to 2.
  for (const char* line : {"[AdMob] initializing AdMob...", "[AdMob] AdMob Initialized!",
                           "[AdMob] preloading interstitial"})
    EXPECT_EQ(run.count(line), 1) << line;
}

TEST(AdManagerSetUp, WithoutAdsTheManagerOnlySaysSo) {
  AdRun run;
  NoAds none;
  Manager manager(run.deviceFor(none), {.androidInterstitialId = unitId});
  EXPECT_FALSE(manager.isSupported());
  // The whole log is compared, so any further line, such as one about initializing or preloading,
  // would fail the test.
  EXPECT_EQ(run.log.lines(),
            std::vector<std::string>{"[AdMob] AdMob is not supported on this platform."});
}

TEST(AdManagerBanner, ChangingTheVisibilityOfNoBannerIsLoggedAndKeepsTheFlag) {
  HouseRun run;
  // Both calls would turn the flag to false if they took effect. It stays true after each, and
  // each adds one log line, hence the count of 2.
  run.manager.setVisibility(false);
  EXPECT_TRUE(run.manager.adIsVisible());
  run.manager.toggleAdVisibility();
  EXPECT_TRUE(run.manager.adIsVisible());
  EXPECT_EQ(run.count("[AdMob] cant change visibility - do you have an ad loaded?"), 2);
}

TEST(AdManagerBanner, ABannerTimeLimitEndsIt) {
  // The limit is a plain number read in two units: 3 is taken as three seconds, 2500 as two and a
  // half. A limit of 0.5 is below one second, so no timer starts and the banner is destroyed at
  // once.
  struct Case {
    const char* name;
    double limit;
    rt::Duration notYet;  // no event before
    rt::Duration by;      // the banner is gone by
    std::vector<std::string> atOnce;
  };
  const Case cases[] = {
      {"seconds", 3, milliseconds(2990), milliseconds(3010), {}},
      {"milliseconds", 2500, milliseconds(2490), milliseconds(2510), {}},
      {"under a second: at once", 0.5, milliseconds(0), milliseconds(0), {"DESTROY_BANNER"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    HouseRun run;
    run.manager.showAdBottomCenter(true, c.limit);
    EXPECT_EQ(run.count("[AdMob] ->display ad bottom center..."), 1);
    // Checked before the clock moves: in the 0.5 case DESTROY_BANNER has to arrive within the call
    // itself, without a TIMER_ENDED.
    EXPECT_EQ(run.events, c.atOnce);
    if (!c.atOnce.empty()) {
      EXPECT_EQ(run.count("[AdMob] failed starting timerHandlerEndDestroyBannerStart function "
                          "because the delay is below 1 second"),
                1);
      continue;
    }
    run.runtime.advance(c.notYet);
    EXPECT_EQ(run.events, std::vector<std::string>{});
    // The remaining 20 ms step across the limit: from 2990 to 3010 ms for a limit of 3. That pins
    // the moment to within 10 ms either way.
    run.runtime.advance(c.by - c.notYet);
    EXPECT_EQ(run.events, (std::vector<std::string>{"TIMER_ENDED", "DESTROY_BANNER"}));
  }
}

TEST(AdManagerOverlay, FrameDrivenOverlayRunsThreeSecondsThenTheInterstitial) {
  HouseRun run;
  run.manager.showInterstitialAd(true);
  ASSERT_TRUE(run.onStage("loadingAd"));
  // The clip is held here so that its parts can still be examined once the interstitial is up.
  const auto overlay = run.manager.overlay()->clip();
  EXPECT_EQ(overlay->x(), 0);
  run.runtime.advance(milliseconds(1500));
  // Half of the three seconds gives half the bar. The tolerance allows for a bar that moves in
  // steps, frame by frame.
  EXPECT_NEAR(overlay->find("loadbar.bar")->scaleX(), 0.5, 0.02);
  run.runtime.advance(milliseconds(1400));
  EXPECT_EQ(run.events, std::vector<std::string>{});
  // 1500 + 1400 = 2900 ms was still too early; this step reaches 3050 ms, just past the three
  // seconds.
  run.runtime.advance(milliseconds(150));
  EXPECT_EQ(run.events, std::vector<std::string>{"SCREEN_PRESENTED"});
  ASSERT_TRUE(run.house.panel());
  // The panel is above the overlay, which keeps only its background.
  EXPECT_GT(run.runtime.stage().childIndex(*run.house.panel()),
            run.runtime.stage().childIndex(*overlay));
  EXPECT_FALSE(overlay->find("loading_txt")->visible());
  EXPECT_FALSE(overlay->find("loadbar")->visible());
  EXPECT_EQ(run.manager.interstialShowedUp(), 1);
}

TEST(AdManagerOverlay, LabelsComeFromTheStringTableWhenThereIsOne) {
  struct Case {
    const char* language;
    const char* loading;
    const char* wait;
  };
  const Case cases[] = {{"fr-FR", "CHARGEMENT", "patiente un peu"},
                        {"en-US", "LOADING", "please wait"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.language);
    // A new folder per language, so nothing stored during the French case can reach the English
    // one.
    rt::test::TempFolder data;
    rt::PosixFileIo io;
    rt::LocalStores stores{io, data.path()};
    // The table is not handed to the run; the overlays find its texts while it exists. It is
    // therefore built before the run and lives until the end of the loop body.
    localization::TranslateClass table(
        {stores, c.language, std::make_shared<rt::test::FakeTextMeasurer>()}, gameArt());
    HouseRun run;
    for (const bool timed : {false, true}) {
      // Both kinds of overlay have to carry the same labels. The timed one is requested while the
      // first is still up, so the overlay is fetched again on each pass.
      timed ? run.manager.showInterstitialAd2(true) : run.manager.showInterstitialAd(true);
      const auto overlay = run.manager.overlay()->clip();
      EXPECT_EQ(std::dynamic_pointer_cast<rt::TextField>(overlay->find("loading_txt"))->text(),
                c.loading);
      EXPECT_EQ(std::dynamic_pointer_cast<rt::TextField>(overlay->find("wait_txt"))->text(),
                c.wait);
    }
  }
}

TEST(AdManagerOverlay, TimedOverlayShowsTheInterstitialAfterThirtyTicksAndEndsAtSeven) {
  HouseRun run;
  run.manager.showInterstitialAd2(true);
  ASSERT_TRUE(run.onStage("loadingAd"));
  // At 3050 ms the frame-driven overlay has already presented its ad, while this one has not; its
  // thirtieth tick falls between 3050 and 3150 ms.
  run.runtime.advance(milliseconds(3050));
  EXPECT_FALSE(run.house.panel());
  run.runtime.advance(milliseconds(100));
  EXPECT_TRUE(run.house.panel());
  EXPECT_EQ(run.events, std::vector<std::string>{"SCREEN_PRESENTED"});
  // 3050 + 100 + 3900 = 7050 ms, just past seven seconds. TIMER_ENDED follows a successful show
  // here, and the overlay leaves without anyone closing the ad.
  run.runtime.advance(milliseconds(3900));
  EXPECT_EQ(run.events, (std::vector<std::string>{"SCREEN_PRESENTED", "TIMER_ENDED"}));
  EXPECT_FALSE(run.onStage("loadingAd"));
}

TEST(HouseInterstitial, CloseButtonWorksOnlyAfterItsCountdown) {
  HouseRun run;
  // Without an overlay the panel is up before the call returns, so no time has to pass.
  run.manager.showInterstitialAd(false);
  ASSERT_TRUE(run.house.panel());
  const auto count = run.house.panel()->find("closeBtn.countTxt");
  EXPECT_EQ(std::dynamic_pointer_cast<rt::TextField>(count)->text(), "2");
  run.runtime.advance(seconds(1));
  EXPECT_EQ(std::dynamic_pointer_cast<rt::TextField>(count)->text(), "1");
  const auto box = run.house.panel()->find("closeBtn")->bounds();
  EXPECT_GE(box->right - box->left, 100);
  EXPECT_GT(box->left, run.runtime.stage().stageWidth() / 2);
  EXPECT_LT(box->bottom, run.runtime.stage().stageHeight() / 2);

  // One second in, the button is still locked. The tap must neither close the panel nor fall
  // through to the ad behind it, which would open the store.
  run.tap(run.closeButton());
  EXPECT_TRUE(run.house.panel());
  EXPECT_EQ(run.events, std::vector<std::string>{"SCREEN_PRESENTED"});
  EXPECT_TRUE(run.opener.opened().empty());

  run.runtime.advance(seconds(1));
  run.tap(run.closeButton());
  EXPECT_FALSE(run.house.panel());
  EXPECT_EQ(run.events, (std::vector<std::string>{"SCREEN_PRESENTED", "SCREEN_DISMISSED"}));
  // The dismissal itself starts the next preload: the network has its second request, after the
  // one from the start, without the clock moving.
  EXPECT_EQ(run.count("[AdMob] preloading next interstitial"), 1);
  EXPECT_EQ(run.house.interstitialIds().size(), 2u);
  EXPECT_TRUE(run.opener.opened().empty());
}

TEST(HouseInterstitial, ClosingAfterTheOverlayFadesTheOverlayAway) {
  HouseRun run;
  run.manager.showInterstitialAd(true);
  run.runtime.advance(milliseconds(3100));
  run.waitForClosable();
  run.tap(run.closeButton());
  // The overlay outlives the panel and fades over the following moments; 1600 ms later it is off
  // the stage and the manager has let go of it.
  EXPECT_TRUE(run.onStage("loadingAd"));
  run.runtime.advance(milliseconds(1600));
  EXPECT_FALSE(run.onStage("loadingAd"));
  EXPECT_EQ(run.manager.overlay(), nullptr);
}

TEST(HouseInterstitial, TapOnTheAdOpensTheStoreAndLeavesTheApp) {
  struct Case {
    const char* name;
    std::optional<HouseGame> game;
    const char* url;
    const char* shownCard;
  };
  const auto icon = std::make_shared<rt::Image>(64, 64, 0xffff8800);
  const Case cases[] = {
      {"house card", std::nullopt, "market://details?id=brisolde", "houseCard"},
      {"maker's game", HouseGame{"Pancake Party", icon, "market://details?id=pancakes"},
       "market://details?id=pancakes", "gameCard"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The house address is set in both cases, so the second one shows that the game's own address
    // wins over it.
    HouseRun run({.game = c.game, .houseStoreUrl = "market://details?id=brisolde"});
    run.manager.showInterstitialAd(false);
    ASSERT_TRUE(run.house.panel());
    EXPECT_TRUE(run.house.panel()->find(c.shownCard)->visible());
    // A point on the ad outside the close button. The tap comes before the countdown has run, so
    // the ad can be followed while closing is still locked; leaving the app does not dismiss the
    // panel.
    run.tap({400, 600});
    EXPECT_EQ(run.opener.opened(), std::vector<std::string>{c.url});
    EXPECT_EQ(run.events, (std::vector<std::string>{"SCREEN_PRESENTED", "LEAVE_APPLICATION"}));
    EXPECT_EQ(run.count("[AdMob] Leave Application."), 1);
  }
}

TEST(HouseInterstitial, TheMakersGameShowsItsTitleAndIcon) {
  const auto icon = std::make_shared<rt::Image>(64, 64, 0xff33aa55);
  HouseRun run({.game = HouseGame{"Pancake Party", icon, "market://details?id=pancakes"}});
  run.manager.showInterstitialAd(false);
  const auto card = run.house.panel()->find("gameCard");
  auto* holder = std::dynamic_pointer_cast<rt::Clip>(card)->find("iconHolder")->asContainer();
  // A null here means that the holder is missing its container side; the assertion stops the test
  // before it is used.
  ASSERT_NE(holder, nullptr);
  EXPECT_EQ(holder->numChildren(), 1);
  EXPECT_EQ(std::dynamic_pointer_cast<rt::TextField>(
                std::dynamic_pointer_cast<rt::Clip>(card)->find("titleTxt"))
                ->text(),
            "Pancake Party");
  EXPECT_FALSE(run.house.panel()->find("houseCard")->visible());
}

TEST(AdManagerFailing, EveryLoadFailsWithItsReason) {
  AdRun run;
  // The reason is quoted word for word in the log, and the delay of 500 ms puts the failure inside
  // the first second.
  FailingAds failing(run.runtime.clock(), "No fill", milliseconds(500));
  Manager manager(run.deviceFor(failing), {.androidInterstitialId = unitId});
  run.listen(manager);
  run.runtime.advance(seconds(1));
  EXPECT_EQ(run.events, std::vector<std::string>{"FAILED_LOAD"});  // the preload of the start
  EXPECT_EQ(run.count("[AdMob] ERROR receiving ad, reason: 'No fill'"), 1);

  run.runtime.advance(seconds(5));
  run.events.clear();
  manager.showInterstitialAd(true);
  // A failed ad does not cut the overlay short or leave it standing: the failure and the end of
  // the timer are reported by 3.1 s, and the overlay is gone 1.5 s later.
  run.runtime.advance(milliseconds(3100));
  EXPECT_EQ(run.events, (std::vector<std::string>{"FAILED_LOAD", "TIMER_ENDED"}));
  run.runtime.advance(milliseconds(1500));
  EXPECT_FALSE(run.onStage("loadingAd"));
}

TEST(AdManagerFailing, TheAdBreakWaitReportsTheFailureOfItsLoad) {
  AdRun run;
  FailingAds failing(run.runtime.clock());
  Manager manager(run.deviceFor(failing), {.androidInterstitialId = unitId});
  run.listen(manager);
  run.runtime.advance(seconds(6));
  run.events.clear();
  manager.loadInterstitialAd(false, 2);
  run.runtime.advance(milliseconds(600));
  EXPECT_EQ(run.events, std::vector<std::string>{"FAILED_LOAD"});
  run.runtime.advance(seconds(2));
  // The second FAILED_LOAD is the wait giving up, not another load: the network counts two loads,
  // the preload of the start and the one made by this wait.
  EXPECT_EQ(run.events, (std::vector<std::string>{"FAILED_LOAD", "FAILED_LOAD", "TIMER_ENDED"}));
  EXPECT_EQ(failing.loads(), 2);
}

// The ad break's wait, loadInterstitialAd(false, 2), with and without a preloaded interstitial.
TEST(AdManagerWait, AdBreakWaitShowsWhatIsReadyOrFails) {
  struct Case {
    const char* name;
    bool preload;
    rt::Duration loadTime;
    rt::Duration notYet;  // nothing reported before this
    rt::Duration by;      // the outcome is there by this
    std::vector<std::string> outcome;
  };
  // With an ad ready the wait lasts three seconds, despite the 2 passed in. Without one it is a
  // wait of two seconds: a load of 1500 ms has arrived by the end of it, a load of four seconds
  // has not.
  const Case cases[] = {
      {"preloaded: three seconds",
       true,
       seconds(1),
       milliseconds(2990),
       milliseconds(3010),
       {"SCREEN_PRESENTED"}},
      {"loaded in time for the second check",
       false,
       milliseconds(1500),
       milliseconds(1990),
       milliseconds(2010),
       {"SCREEN_PRESENTED"}},
      {"not loaded in two seconds",
       false,
       seconds(4),
       milliseconds(1990),
       milliseconds(2010),
       {"FAILED_LOAD", "TIMER_ENDED"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    HouseRun run({.loadTime = c.loadTime}, c.preload);
    run.manager.loadInterstitialAd(false, 2);
    run.runtime.advance(c.notYet);
    EXPECT_EQ(run.events, std::vector<std::string>{});
    run.runtime.advance(c.by - c.notYet);
    EXPECT_EQ(run.events, c.outcome);
  }
}

TEST(AdManagerWait, AwayFromTheAppTheWaitIsExtendedAndTheReturnEndsIt) {
  // Thirty seconds of loading cannot finish within the 15.5 s of this test, so the outcome depends
  // on the wait alone.
  HouseRun run({.loadTime = seconds(30)}, false);
  run.manager.loadInterstitialAd(false, 2);
  run.runtime.advance(milliseconds(500));
  run.runtime.app().deactivate();
  run.runtime.advance(seconds(10));
  EXPECT_EQ(run.events, std::vector<std::string>{});
  // Ten seconds away give at least nine extensions, about one a second. Left alone, the wait would
  // have ended 1.5 s after the app was left.
  EXPECT_GE(run.count("[AdMob] timer extended"), 9);
  run.runtime.app().activate();
  // No time passes between the return and this check: activating ends the wait on the spot.
  EXPECT_EQ(run.events, (std::vector<std::string>{"FAILED_LOAD", "TIMER_ENDED"}));
  run.runtime.advance(seconds(5));
  EXPECT_EQ(run.events.size(), 2u);  // the stopped wait says nothing more
}

TEST(AdManagerWait, AwayFromTheAppTheOverlayBarPauses) {
  HouseRun run;
  run.manager.showInterstitialAd(true);
  run.runtime.advance(seconds(1));
  run.runtime.app().deactivate();
  const double before = run.manager.overlay()->clip()->find("loadbar.bar")->scaleX();
  // Five seconds are more than the two the overlay had left, so a bar that kept running would have
  // finished and raised an event. Exact equality is meant: the scale must not be touched at all.
  run.runtime.advance(seconds(5));
  EXPECT_EQ(run.manager.overlay()->clip()->find("loadbar.bar")->scaleX(), before);
  EXPECT_EQ(run.events, std::vector<std::string>{});
}

TEST(AdManagerQuiet, WithinFiveSecondsOfAReturnNoInterstitialShows) {
  HouseRun run;
  run.runtime.app().deactivate();
  run.runtime.advance(seconds(1));
  run.runtime.app().activate();
  run.manager.showInterstitialAd(true);
  run.runtime.advance(milliseconds(3100));
  // The preloaded ad is ready, yet the overlay runs out about three seconds after the return,
  // inside the five quiet ones, and the request counts as failed.
  EXPECT_EQ(run.events, (std::vector<std::string>{"FAILED_LOAD", "TIMER_ENDED"}));
  EXPECT_FALSE(run.house.panel());

  run.events.clear();
  // The request is made during the quiet time and still succeeds, because what counts is the
  // moment the wait ends.
  run.manager.loadInterstitialAd(false, 2);  // 3.1 s after the return: a 3 s wait
  run.runtime.advance(milliseconds(3100));
  EXPECT_EQ(run.events, std::vector<std::string>{"SCREEN_PRESENTED"});  // 6.2 s: quiet is over
}

TEST(AdManagerQuiet, InTheBackgroundRequestsReturnSilently) {
  HouseRun run;
  run.runtime.app().deactivate();
  run.manager.showInterstitialAd(true);
  run.manager.loadInterstitialAd(false, 2);
  // The preloaded ad is there, but in the background the manager reports it as not ready.
  EXPECT_FALSE(run.manager.isInterstitialReady());
  // Longer than the overlay or the wait would take, so a request that was merely postponed would
  // show itself.
  run.runtime.advance(seconds(8));
  EXPECT_EQ(run.events, std::vector<std::string>{});
  EXPECT_FALSE(run.onStage("loadingAd"));
}

TEST(AdManagerLimit, TheSixthInterstitialOfARunFails) {
  HouseRun run;
  for (int shown = 1; shown <= 5; ++shown) {
    SCOPED_TRACE(shown);
    run.runtime.advance(seconds(2));  // the preload after a dismissal takes a second
    run.manager.showInterstitialAd(false);
    ASSERT_TRUE(run.house.panel());
    run.waitForClosable();
    run.tap(run.closeButton());
    EXPECT_EQ(run.manager.interstialShowedUp(), shown);
  }
  // The preload after the fifth dismissal already meets the limit.
  EXPECT_EQ(run.events.back(), "FAILED_LOAD");
  EXPECT_EQ(run.count("[AdMob] reached Maximum Interstitial Limit"), 2);

  run.events.clear();
  run.manager.loadInterstitialAd(false, 2);
  // The refusal is reported within the call. It adds two log lines, from 2 to 4, but just one
  // event.
  EXPECT_EQ(run.events, std::vector<std::string>{"FAILED_LOAD"});
  EXPECT_EQ(run.count("[AdMob] reached Maximum Interstitial Limit"), 4);
  // No wait was started, so no TIMER_ENDED follows.
  run.runtime.advance(seconds(5));
  EXPECT_EQ(run.events, std::vector<std::string>{"FAILED_LOAD"});
}

}  // namespace
}  // namespace services
