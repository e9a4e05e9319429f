#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "runtime/debug_log.h"
#include "runtime/device/recording_url_opener.h"
#include "runtime/runtime.h"
#include "runtime/shape.h"
#include "services/second_network/house_second_network.h"
#include "services/second_network/network_ids.h"
#include "services/second_network/no_second_network.h"
#include "tests/support/case_name.h"

namespace services {
namespace {

using namespace std::chrono_literals;
namespace ev = second_network_events;

// Well formed: 24 lowercase hex digits here and 40 in the signature. The bad ids further down are
// these two with something changed, apart from the empty and the placeholder ones.
constexpr std::string_view kAppId = "0123456789abcdef01234567";
constexpr std::string_view kSignature = "0123456789abcdef0123456789abcdef01234567";

// Kept by hand, and Heard listens to nothing else, so an event missing here would go unnoticed.
// SecondNetworkEventsTest compares the list with the network's own answers to prevent that.
const std::vector<std::string_view> kAllEvents = {
    ev::initialized,         ev::interstitialDismissed,    ev::interstitialClosed,
    ev::interstitialClicked, ev::interstitialFailedToLoad, ev::moreAppsClosed,
    ev::moreAppsDismissed,   ev::moreAppsListingClicked,   ev::moreAppsFailedToLoad};

// Writes down every event a network sends, in order.
class Heard {
 public:
  explicit Heard(SecondNetwork& network) {
    // The listener holds this, so a Heard has to stay where it was built for as long as the
    // network may send.
    const auto note = [this](rt::Event& event) { events.push_back(event.type()); };
    for (const auto type : kAllEvents)
      network.addEventListener(type, "heard", note);
  }
  std::vector<std::string> events;
};

// Provides a network on a real stage and clock, with an opener that writes down pages instead of
// opening them. startReady() and startCached() bring it to the two states most tests begin from,
// and the taps go through the pointer, so whatever lies on top receives them.
class HouseNetworkTest : public testing::Test {
 protected:
  // Started with good ids and past its start-up.
  void startReady() {
    network.start(kAppId, kSignature);
    runtime.advance(times.startUp);
    // A failed ASSERT leaves this helper but not the test that called it, which then goes on with
    // a network that is not ready.
    ASSERT_TRUE(network.initialized());
    // Drops the initialized event, so that a test compares only what it caused itself.
    heard.events.clear();
  }
  // Started, with an interstitial cached.
  void startCached() {
    startReady();
    network.cacheInterstitial();
    runtime.advance(times.caching);
    ASSERT_TRUE(network.hasInterstitial());
  }
  // Aims at the middle of the object's bounds on the stage. It does not call the object directly,
  // so an object that is covered would not get the tap.
  void tap(const rt::DisplayObject& object) {
    const auto box = object.bounds();
    ASSERT_TRUE(box);
    runtime.pointer().moveTo(box->centre());
    runtime.pointer().press();
    runtime.pointer().release();
  }
  void tapAt(rt::Point point) {
    runtime.pointer().moveTo(point);
    runtime.pointer().press();
    runtime.pointer().release();
  }
  bool cardOnStage() {
    const auto shown = runtime.stage().childByName(HouseCard::kName);
    // Asks both sides: the stage must hold a card, and it must be the one the network believes it
    // is showing.
    return shown != nullptr && network.shownCard() == shown;
  }

  rt::Runtime runtime;
  rt::RecordingUrlOpener opener;
  HouseTimes times;
  // Takes the clock, the stage and the opener by reference, so they are declared before it and are
  // destroyed after it. Heard comes last because it listens to the network.
  HouseSecondNetwork network{runtime.clock(), runtime.stage(), opener, times};
  Heard heard{network};
};

TEST_F(HouseNetworkTest, InitialisesOnceAfterItsStartUpTime) {
  network.start(kAppId, kSignature);
  EXPECT_EQ(network.appId(), kAppId);
  EXPECT_EQ(network.appSignature(), kSignature);
  // One millisecond short of the start-up time, and then the last one: the pair pins the exact
  // moment.
  runtime.advance(times.startUp - 1ms);
  EXPECT_FALSE(network.initialized());
  EXPECT_TRUE(heard.events.empty());
  runtime.advance(1ms);
  EXPECT_TRUE(network.initialized());
  EXPECT_EQ(heard.events, std::vector<std::string>{std::string(ev::initialized)});

  rt::LogCapture log;
  // A well-formed id, so what stops this call is that the network was started before. The first id
  // stays, and 10 s later there is still one initialized event.
  network.start("ffffffffffffffffffffffff", kSignature);
  runtime.advance(10s);
  EXPECT_TRUE(log.contains("already started"));
  EXPECT_EQ(network.appId(), kAppId);
  EXPECT_EQ(heard.events.size(), 1u);
}

// One case: ids to start with, and a piece of text the log must contain, which tells which of the
// two was refused.
struct BadIds {
  const char* what;
  std::string appId;
  std::string signature;
  const char* logged;
};

class HouseNetworkBadIdsTest : public HouseNetworkTest,
                               public testing::WithParamInterface<BadIds> {};

TEST_P(HouseNetworkBadIdsTest, NeverInitialisesAndSaysWhy) {
  rt::LogCapture log;
  network.start(GetParam().appId, GetParam().signature);
  // The ids are kept as given even when they are refused.
  EXPECT_EQ(network.appId(), GetParam().appId);
  EXPECT_EQ(network.appSignature(), GetParam().signature);
  EXPECT_TRUE(log.contains(GetParam().logged));
  runtime.advance(60s);
  EXPECT_FALSE(network.initialized());
  EXPECT_TRUE(heard.events.empty());

  // Whoever asks it anyway hears that nothing comes.
  network.cacheInterstitial();
  network.cacheMoreApps();
  // Lets both failures arrive before the show, so that the order of the three events below is
  // settled.
  runtime.advance(times.caching);
  network.showInterstitial();
  runtime.runNextFrame();
  EXPECT_EQ(heard.events, (std::vector<std::string>{std::string(ev::interstitialFailedToLoad),
                                                    std::string(ev::moreAppsFailedToLoad),
                                                    std::string(ev::interstitialFailedToLoad)}));
  EXPECT_FALSE(cardOnStage());
}

// Each case with a good id has one fault in the signature, and the other way round; the
// placeholder case has both wrong and looks for the app id. The signature with a space still has
// 40 characters, so a check of the length alone would let it pass.
INSTANTIATE_TEST_SUITE_P(
    Cases, HouseNetworkBadIdsTest,
    testing::Values(
        BadIds{"id too short", "0123456789abcdef0123456", std::string(kSignature), "app id"},
        BadIds{"id too long", "0123456789abcdef012345678", std::string(kSignature), "app id"},
        BadIds{"id in capitals", "0123456789ABCDEF01234567", std::string(kSignature), "app id"},
        BadIds{"id not hex", "0123456789abcdef0123456g", std::string(kSignature), "app id"},
        BadIds{"id empty", "", std::string(kSignature), "app id"},
        BadIds{"placeholder id", "IOS_APP_ID", "IOS_APP_SIGNATURE", "app id"},
        BadIds{"signature too short", std::string(kAppId),
               "0123456789abcdef0123456789abcdef0123456", "signature"},
        BadIds{"signature in capitals", std::string(kAppId),
               "0123456789ABCDEF0123456789abcdef01234567", "signature"},
        BadIds{"signature with a space", std::string(kAppId),
               "0123456789abcdef0123456789abcdef 1234567", "signature"}),
    rt::test::NameByWhat{});

TEST(SecondNetworkEventsTest, TheEightAnswersAreTheEventsButInitialised) {
  // Sets, because the order of the two lists does not matter here.
  std::set<std::string_view> answers(ev::answers.begin(), ev::answers.end());
  std::set<std::string_view> all(kAllEvents.begin(), kAllEvents.end());
  all.erase(ev::initialized);
  EXPECT_EQ(answers, all);
}

TEST(SecondNetworkBuildTest, TheBuildsIdsStartTheHouseNetwork) {
  // Tests the form of the ids this build carries, with the same rules the network applies at
  // start, and prints the id when it fails.
  EXPECT_TRUE(wellFormedAppId(buildAppId())) << buildAppId();
  EXPECT_TRUE(wellFormedAppSignature(buildAppSignature())) << buildAppSignature();
}

TEST(NoSecondNetworkTest, NeverInitialisesNorAnswersNorDraws) {
  rt::Runtime runtime;
  NoSecondNetwork network;
  Heard heard{network};
  rt::LogCapture log;
  network.start(kAppId, kSignature);
  EXPECT_TRUE(log.contains("none on this device"));
  // Long enough for a start-up to have ended if there were one; the calls after it then ask for
  // everything a real network would answer.
  runtime.advance(60s);
  network.cacheInterstitial();
  network.setAutoCache(true);
  network.cacheMoreApps();
  network.showInterstitial();
  runtime.advance(60s);
  EXPECT_FALSE(network.initialized());
  EXPECT_FALSE(network.hasInterstitial());
  EXPECT_FALSE(network.hasMoreApps());
  EXPECT_TRUE(heard.events.empty());
  EXPECT_EQ(runtime.stage().numChildren(), 0);
}

TEST_F(HouseNetworkTest, CachingTakesItsTimeAndThenTheCardCoversTheStage) {
  startReady();
  // Fills the stage, so any tap the card lets through would be counted.
  auto game = runtime.stage().addChild(
      std::make_shared<rt::Shape>(rt::Shape::Kind::Rectangle, rt::Rect{0, 0, 1280, 720}, 0x336699));
  int gameTaps = 0;
  game->addEventListener(rt::events::click, "game", [&](rt::Event&) { ++gameTaps; });

  network.cacheInterstitial();
  network.cacheInterstitial();  // one at a time
  // Timed from the first call, and the second must not have changed that.
  runtime.advance(times.caching - 1ms);
  EXPECT_FALSE(network.hasInterstitial());
  runtime.advance(1ms);
  EXPECT_TRUE(network.hasInterstitial());

  network.showInterstitial();
  ASSERT_TRUE(cardOnStage());
  // Showing uses up the cached card at once, not when it is closed.
  EXPECT_FALSE(network.hasInterstitial());
  const auto& card = *network.shownCard();
  // The last child is drawn on top and is hit first, which the card needs to cover the game.
  EXPECT_EQ(runtime.stage().childIndex(card), runtime.stage().numChildren() - 1);
  EXPECT_EQ(card.bounds(), (rt::Rect{0, 0, 1280, 720}));

  // A big close button a child finds at the top right, clear of the card.
  const auto close = card.closeButton().bounds();
  // Bounds are optional, and the checks below read them.
  ASSERT_TRUE(close);
  EXPECT_GE(close->width(), 100);
  EXPECT_GE(close->height(), 100);
  EXPECT_GT(close->left, 1280 / 2);
  EXPECT_LT(close->top, 720 / 4);
  EXPECT_FALSE(close->overlaps(*card.card().bounds()));

  // Taps beside the card stay on it: the game below hears none.
  tapAt({20, 360});
  tapAt({640, 700});
  EXPECT_EQ(gameTaps, 0);
  EXPECT_TRUE(heard.events.empty());

  // A second show while one is up changes nothing.
  network.showInterstitial();
  runtime.runNextFrame();
  // The game and one card. The second show neither adds a card nor reports a failure.
  EXPECT_EQ(runtime.stage().numChildren(), 2);
  EXPECT_TRUE(heard.events.empty());
}

TEST_F(HouseNetworkTest, TheCloseButtonCountsDownThenClosesWithItsEventsInOrder) {
  startCached();
  network.showInterstitial();
  ASSERT_TRUE(cardOnStage());
  const auto card = network.shownCard();
  auto& close = card->closeButton();
  // The countdown shows whole seconds left, starting at 2.
  EXPECT_EQ(card->closeText(), "2");
  EXPECT_FALSE(close.buttonMode());

  // Taps during the countdown must do nothing: they neither close the card nor shorten the wait,
  // as the next text shows.
  tap(close);
  runtime.advance(1s);
  EXPECT_EQ(card->closeText(), "1");
  tap(close);
  // Brings the time since the show to 1 ms before the end of the countdown, for the last tap that
  // must fail.
  runtime.advance(times.closeCountdown - 1s - 1ms);
  tap(close);
  EXPECT_TRUE(cardOnStage());
  EXPECT_FALSE(network.closeLive());
  EXPECT_TRUE(heard.events.empty());

  runtime.advance(1ms);
  EXPECT_TRUE(network.closeLive());
  EXPECT_EQ(card->closeText(), "X");
  EXPECT_TRUE(close.buttonMode());
  tap(close);
  // Closed comes before dismissed, and both are sent within the tap, with no frame in between.
  EXPECT_EQ(heard.events, (std::vector<std::string>{std::string(ev::interstitialClosed),
                                                    std::string(ev::interstitialDismissed)}));
  EXPECT_FALSE(cardOnStage());
  EXPECT_EQ(runtime.stage().childByName(HouseCard::kName), nullptr);
  EXPECT_TRUE(opener.opened().empty());

  // Without automatic caching the next show finds nothing.
  heard.events.clear();
  // Time for a new card to be cached if closing had started that by itself.
  runtime.advance(10s);
  network.showInterstitial();
  EXPECT_FALSE(cardOnStage());
  runtime.runNextFrame();
  EXPECT_EQ(heard.events, std::vector<std::string>{std::string(ev::interstitialFailedToLoad)});
}

TEST_F(HouseNetworkTest, AutomaticCachingHasTheNextCardReadyAfterAClose) {
  startCached();
  network.setAutoCache(true);
  network.showInterstitial();
  runtime.advance(times.closeCountdown);
  tap(network.shownCard()->closeButton());
  // Closing does not make a card ready on the spot; the next one still takes the caching time.
  EXPECT_FALSE(network.hasInterstitial());
  runtime.advance(times.caching);
  EXPECT_TRUE(network.hasInterstitial());
  network.showInterstitial();
  EXPECT_TRUE(cardOnStage());
  // The new card counts down from the beginning and does not inherit the live button of the last
  // one.
  EXPECT_EQ(network.shownCard()->closeText(), "2");
}

TEST_F(HouseNetworkTest, ATapOnTheCardOpensTheStorePageAndLeavesTheCardUp) {
  startCached();
  network.showInterstitial();
  const auto card = network.shownCard();
  // card() is the picture within the screen, apart from the close button; the tests above show
  // that taps beside it do nothing.
  tap(card->card());
  EXPECT_EQ(heard.events, std::vector<std::string>{std::string(ev::interstitialClicked)});
  EXPECT_EQ(opener.opened(), std::vector<std::string>{std::string(kBrisoldeStoreUrl)});
  EXPECT_TRUE(cardOnStage());

  // Back from the store, the child closes it.
  runtime.advance(times.closeCountdown);
  tap(card->closeButton());
  EXPECT_EQ(heard.events, (std::vector<std::string>{std::string(ev::interstitialClicked),
                                                    std::string(ev::interstitialClosed),
                                                    std::string(ev::interstitialDismissed)}));
  // Closing must not open the store a second time.
  EXPECT_EQ(opener.opened().size(), 1u);
}

TEST_F(HouseNetworkTest, AStorePageTheOpenerRefusesIsLoggedAndTheCardStays) {
  // Given a page of a kind the opener refuses. The fixture's own network is never started in this
  // test, so the one card on the stage is this one's.
  HouseSecondNetwork local(runtime.clock(), runtime.stage(), opener, times, "file:///etc/passwd");
  Heard localHeard{local};
  local.start(kAppId, kSignature);
  runtime.advance(times.startUp);
  local.cacheInterstitial();
  runtime.advance(times.caching);
  local.showInterstitial();
  rt::LogCapture log;
  tap(local.shownCard()->card());
  EXPECT_TRUE(log.contains("store page could not be opened"));
  EXPECT_TRUE(opener.opened().empty());
  // The click is reported although the page did not open.
  EXPECT_EQ(localHeard.events.back(), ev::interstitialClicked);
  EXPECT_NE(local.shownCard(), nullptr);
}

TEST_F(HouseNetworkTest, ShowingWithoutACacheFailsOnTheNextTickNotInsideTheCall) {
  startReady();
  network.showInterstitial();
  // The caller gets its call back before the failure is sent, so a listener never runs in the
  // middle of showInterstitial().
  EXPECT_TRUE(heard.events.empty());
  runtime.runNextFrame();
  EXPECT_EQ(heard.events, std::vector<std::string>{std::string(ev::interstitialFailedToLoad)});

  // Still caching is not cached.
  heard.events.clear();
  network.cacheInterstitial();
  // Halfway through caching, to show that a card on its way does not count as one.
  runtime.advance(times.caching / 2);
  network.showInterstitial();
  runtime.runNextFrame();
  EXPECT_EQ(heard.events, std::vector<std::string>{std::string(ev::interstitialFailedToLoad)});
  EXPECT_FALSE(cardOnStage());
}

TEST_F(HouseNetworkTest, TheMoreAppsScreenCachesOnceInitialisedAndFailsBefore) {
  // Before start(), where the request fails on the next tick.
  network.cacheMoreApps();
  runtime.runNextFrame();
  EXPECT_EQ(heard.events, std::vector<std::string>{std::string(ev::moreAppsFailedToLoad)});
  EXPECT_FALSE(network.hasMoreApps());

  startReady();
  network.cacheMoreApps();
  runtime.advance(times.caching - 1ms);
  EXPECT_FALSE(network.hasMoreApps());
  runtime.advance(1ms);
  EXPECT_TRUE(network.hasMoreApps());
  // Asking again when the screen is already cached is harmless: it stays cached and no event is
  // sent, as none was for the first success.
  network.cacheMoreApps();
  runtime.advance(times.caching);
  EXPECT_TRUE(heard.events.empty());
  EXPECT_FALSE(network.hasInterstitial());  // the two caches are apart
}

TEST_F(HouseNetworkTest, GoingAwayTakesItsCardAndItsTimersWithIt) {
  // Held by a pointer so that the test can end its life while the clock and the stage live on.
  auto local =
      std::make_unique<HouseSecondNetwork>(runtime.clock(), runtime.stage(), opener, times);
  local->start(kAppId, kSignature);
  runtime.advance(times.startUp);
  local->cacheInterstitial();
  local->cacheMoreApps();
  runtime.advance(times.caching);
  local->showInterstitial();
  local->showInterstitial();  // a failure on its way
  ASSERT_NE(runtime.stage().childByName(HouseCard::kName), nullptr);
  // Together with the failure above, this leaves a timer of each sort waiting, and a card on the
  // stage, when the network goes.
  local->cacheInterstitial();
  local.reset();
  EXPECT_EQ(runtime.stage().childByName(HouseCard::kName), nullptr);
  // Gives a leftover timer time to run, which would call into a network that no longer exists.
  runtime.advance(10s);
  EXPECT_EQ(runtime.clock().waiting(), 0u);
}

}  // namespace
}  // namespace services
