/*
 * Checks when the player is asked to rate the game, and what each answer leads to, at two levels.
 * GameRun joins the box to the real dialog on a stage, with its counters in a data folder; making
 * several over one folder plays out restarts, since each start counts a launch. title() may bring
 * up the dialog, tap() answers it, and the stored answer decides what later runs do. The RateBox
 * tests put a recording twin in the dialog's place and compare the list of calls the box makes on
 * it.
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
#include "runtime/device/recording_url_opener.h"
#include "runtime/render/svg_pictures.h"
#include "runtime/runtime.h"
#include "runtime/storage/local_stores.h"
#include "runtime/storage/posix_file_io.h"
#include "runtime/text_field.h"
#include "services/rating/market.h"
#include "services/rating/rate_box_example.h"
#include "services/rating/recording_rating_prompt.h"
#include "services/rating/stage_rating_prompt.h"
#include "tests/support/fake_text_measurer.h"
#include "tests/support/temp_folder.h"

namespace services {
namespace {

constexpr const char* appId = "com.kalvoran.brisolde";
constexpr const char* version = "1.2";
constexpr const char* playStorePage = "market://details?id=com.kalvoran.brisolde";

// The dialog's buttons, on the 1280 × 720 stage.
constexpr rt::Point rateNow{630, 388};
constexpr rt::Point notNow{630, 488};
constexpr rt::Point never{630, 588};

rt::Library& gameArt() {
  // Loaded once for all the tests here; a problem in the art is reported in the test that happens
  // to ask first.
  static const auto library = [] {
    auto loaded = std::make_unique<rt::Library>();
    rt::SvgPictures pictures(BRISOLDE_ART_FOLDER);
    for (const auto& problem : rt::loadArt(BRISOLDE_ART_FOLDER, pictures, *loaded).problems)
      ADD_FAILURE() << problem;
    return loaded;
  }();
  return *library;
}

// One run of the game on a device with ads, over the data folder `folder`: its start counts as
// a launch.
struct GameRun {
  explicit GameRun(const std::filesystem::path& folder, std::string manufacturer = "Linux",
                   std::string contentFile = "Brisolde.pak")
      : stores(io, folder), market(manufacturer, contentFile) {}

  // The order of these members matters: the prompt is built from the stage, stores, opener and
  // market above it, and the box from the prompt. The box comes last because making it already
  // counts the launch.
  rt::Runtime runtime;
  rt::PosixFileIo io;
  rt::LocalStores stores;
  rt::RecordingUrlOpener opener;
  Market market;
  StageRatingPrompt prompt{{runtime.stage(), gameArt(), stores, opener, market},
                           {.appId = appId, .version = version}};
  RateBoxExample box{{prompt, market, runtime.app()}};

  bool asked() const { return prompt.dialog() != nullptr; }
  // The title is shown once; whether the player was asked.
  bool title() {
    // The box looks at the conditions first and counts this title afterwards, so a title does not
    // help to meet the condition for its own question.
    box.askOnTitle();
    runtime.advance(std::chrono::milliseconds(100));
    return asked();
  }
  void tap(rt::Point point) {
    runtime.pointer().moveTo(point);
    runtime.pointer().press();
    runtime.pointer().release();
    runtime.advance(std::chrono::milliseconds(100));
  }
  std::string text(std::string_view path) const {
    auto field = std::dynamic_pointer_cast<rt::TextField>(prompt.dialog()->find(path));
    return field ? field->text() : "(no field)";
  }
};

TEST(RatingArt, TheGameArtHasTheDialog) {
  for (const auto& problem : rt::checkArt(gameArt(), StageRatingPrompt::artExpectations()))
    ADD_FAILURE() << problem;
}

TEST(RatingConditions, AskedOnlyWhenTheCountersSaySo) {
  // The store as an earlier run left it; this run adds one launch and then shows the title.
  struct Case {
    const char* name;
    std::vector<std::pair<const char*, const char*>> fields;
    bool asked;
  };
  // The run adds one launch to the stored count before the title is shown. One stored launch and
  // one event thus make 2 and 1, which is enough; no stored launches make 1, which is not,
  // whatever the events. A postponed question comes back without regard to the counts, while
  // "never" and a rating of this same version win over high ones.
  const Case cases[] = {
      {"first run", {}, false},
      {"second launch, title not yet seen", {{"launches", "1"}}, false},
      {"first run saw the title", {{"launches", "0"}, {"events", "1"}}, false},
      {"second launch, title seen", {{"launches", "1"}, {"events", "1"}}, true},
      {"many launches and titles", {{"launches", "9"}, {"events", "30"}}, true},
      {"never", {{"launches", "9"}, {"events", "9"}, {"never", "yes"}}, false},
      {"rated this version", {{"launches", "9"}, {"events", "9"}, {"ratedVersion", "1.2"}}, false},
      {"rated an older version",
       {{"launches", "9"}, {"events", "9"}, {"ratedVersion", "1.1"}},
       true},
      {"not now, next launch", {{"launches", "0"}, {"events", "0"}, {"postponed", "yes"}}, true},
      {"counts that are not numbers", {{"launches", "lots"}, {"events", "-3"}}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    rt::test::TempFolder data;
    {
      // This block closes its stores before the run opens the same folder, as an earlier run would
      // have done.
      rt::PosixFileIo io;
      rt::LocalStores stores(io, data.path());
      for (const auto& [field, text] : c.fields)
        stores.set("rating", field, text);
    }
    GameRun run(data.path());
    EXPECT_EQ(run.title(), c.asked);
  }
}

TEST(RatingConditions, AFreshInstallIsAskedAtTheFirstTitleOfItsSecondRun) {
  rt::test::TempFolder data;
  {
    // The two titles bring the events to 2, but launches stay at 1, so neither asks. The second
    // run makes it 2 launches and asks at once.
    GameRun first(data.path());
    EXPECT_FALSE(first.title());
    EXPECT_FALSE(first.title());
  }
  GameRun second(data.path());
  EXPECT_TRUE(second.title());
  EXPECT_EQ(second.text("titleTxt"), "RATE US");
  EXPECT_EQ(second.text("rateBtn.labelTxt"), "Rate Now");
  EXPECT_EQ(second.text("laterBtn.labelTxt"), "Not Now");
  EXPECT_EQ(second.text("neverBtn.labelTxt"), "Don't ask again");
}

TEST(RatingConditions, TheAppComingBackCountsAsALaunch) {
  rt::test::TempFolder data;
  GameRun run(data.path());
  EXPECT_FALSE(run.title());
  // Going away and coming back raises the launches from 1 to 2 within one run, and the title
  // before it has given the event.
  run.runtime.app().deactivate();
  run.runtime.app().activate();
  EXPECT_TRUE(run.title());
}

// A store where the player is asked at the first title.
void readyToAsk(const std::filesystem::path& folder) {
  rt::PosixFileIo io;
  rt::LocalStores stores(io, folder);
  // Both counts are well past what is needed, so the tests that use this depend on the answer
  // alone.
  stores.set("rating", "launches", "5");
  stores.set("rating", "events", "5");
}

TEST(RatingAnswers, RateNowOpensTheStoreOfTheBuildAndStopsTheQuestions) {
  struct Case {
    const char* manufacturer;
    const char* contentFile;
    const char* page;
  };
  // The content file's name picks the store whatever its case, and Amazon wins when both names are
  // in it. On iOS the manufacturer decides, and the file name no longer matters.
  const Case cases[] = {
      {"Linux", "Brisolde.pak", playStorePage},
      {"Linux", "BrisoldeSamsung.pak",
       "https://galaxystore.samsung.com/detail/com.kalvoran.brisolde"},
      {"Linux", "BrisoldeAmazon.pak",
       "https://www.amazon.com/gp/mas/dl/android?p=com.kalvoran.brisolde"},
      {"Linux", "samsung-AMAZON.pak",
       "https://www.amazon.com/gp/mas/dl/android?p=com.kalvoran.brisolde"},
      {"iOS", "BrisoldeAmazon.pak", "itms-apps://itunes.apple.com/app/idcom.kalvoran.brisolde"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.contentFile);
    rt::test::TempFolder data;
    readyToAsk(data.path());
    {
      rt::LogCapture log;
      GameRun run(data.path(), c.manufacturer, c.contentFile);
      ASSERT_TRUE(run.title());
      run.tap(rateNow);
      EXPECT_FALSE(run.asked());
      EXPECT_EQ(run.opener.opened(), std::vector<std::string>{c.page});
      EXPECT_TRUE(log.contains("[RBExample] User did rate!"));
      EXPECT_TRUE(run.box.didRateCurrentVersion());
    }
    // The counts are still high enough here, so it is the stored rating of this version that keeps
    // the question away.
    GameRun later(data.path(), c.manufacturer, c.contentFile);
    EXPECT_FALSE(later.title());
  }
}

TEST(RatingAnswers, NotNowWaitsForTheNextRun) {
  rt::test::TempFolder data;
  readyToAsk(data.path());
  {
    rt::LogCapture log;
    GameRun run(data.path());
    ASSERT_TRUE(run.title());
    run.tap(notNow);
    EXPECT_FALSE(run.asked());
    EXPECT_TRUE(run.opener.opened().empty());
    EXPECT_TRUE(log.contains("[RBExample] user declined to rate."));
    // More titles in the same run must not bring the question back; the new run below is what
    // does.
    for (int i = 0; i < 5; ++i)
      EXPECT_FALSE(run.title());
  }
  GameRun next(data.path());
  EXPECT_TRUE(next.title());
}

TEST(RatingAnswers, NeverIsForGood) {
  rt::test::TempFolder data;
  readyToAsk(data.path());
  {
    rt::LogCapture log;
    GameRun run(data.path());
    ASSERT_TRUE(run.title());
    run.tap(never);
    EXPECT_FALSE(run.asked());
    EXPECT_TRUE(run.opener.opened().empty());
    EXPECT_TRUE(log.contains("[RBExample] user will never rate!"));
  }
  // Each restart adds a launch and two titles, which shows that growing counts do not wear the
  // refusal off.
  for (int restart = 0; restart < 3; ++restart) {
    GameRun later(data.path());
    EXPECT_FALSE(later.title());
    EXPECT_FALSE(later.title());
  }
}

TEST(RatingAnswers, ATapBesideTheButtonsAnswersNothing) {
  rt::test::TempFolder data;
  readyToAsk(data.path());
  GameRun run(data.path());
  ASSERT_TRUE(run.title());
  run.tap({100, 100});
  // This point is in the column of the buttons but above the first of them, which is at 388.
  run.tap({630, 200});
  EXPECT_TRUE(run.asked());
  EXPECT_TRUE(run.opener.opened().empty());
}

TEST(RatingAnswers, AStoreThatCannotBeOpenedAsksAgainLater) {
  rt::test::TempFolder data;
  readyToAsk(data.path());
  rt::LogCapture log;
  GameRun run(data.path());
  // A second prompt on the same stage and stores, whose app id has a space in it. The run's own
  // prompt has no dialog, as title() was not called, so the tap below lands on this one.
  StageRatingPrompt broken{{run.runtime.stage(), gameArt(), run.stores, run.opener, run.market},
                           {.appId = "bad id", .version = version}};
  // The prompt is set up with create() before it is told to show anything, the same order the box
  // keeps.
  broken.create({});
  broken.showPrompt({"t", "m", "r", "l", "n"});
  ASSERT_TRUE(broken.dialog());
  run.tap(rateNow);
  EXPECT_FALSE(broken.dialog());
  EXPECT_TRUE(run.opener.opened().empty());
  // The dialog closes, but the version does not count as rated, so the player can still be asked
  // later.
  EXPECT_FALSE(broken.didRateCurrentVersion());
  EXPECT_TRUE(log.contains("could not be opened"));
}

TEST(RatingStore, ABrokenStoreFileCountsAsEmptyAndLosesNothingElse) {
  rt::test::TempFolder data;
  // The text breaks off inside a key, so the file cannot be parsed, although a whole "launches"
  // field stands before the break.
  data.write("rating.json", "{\"launches\": \"5\", \"even");
  data.write("localization.json", "{\"loc\": \"FR\"}");
  rt::LogCapture log;
  {
    GameRun run(data.path());
    EXPECT_FALSE(run.title());
    EXPECT_TRUE(log.contains("[runtime] storage: store rating"));
    EXPECT_EQ(run.stores.get("localization", "loc"), "FR");
  }
  // Counting went on from nothing: the first run left one launch and one title, and this start
  // makes the second launch, which is enough to ask. The other store is unharmed in both runs.
  GameRun second(data.path());
  EXPECT_TRUE(second.title());
  EXPECT_EQ(second.stores.get("localization", "loc"), "FR");
}

TEST(RatingTexts, TheDialogSpeaksThePlayersLanguage) {
  rt::test::TempFolder data;
  readyToAsk(data.path());
  GameRun run(data.path());
  rt::PosixFileIo io;
  // The language table gets a folder of its own, so that it does not share stores with the run.
  rt::LocalStores tableStores(io, data.path() / "table");
  localization::TranslateClass table(
      {tableStores, "fr-FR", std::make_shared<rt::test::FakeTextMeasurer>()}, gameArt());
  RecordingRatingPrompt twin;
  // The box is not handed the table, yet its texts() must match it. The table is therefore made
  // first and has to live as long as the texts are compared.
  RateBoxExample box{{twin, run.market, run.runtime.app()}};
  using T = localization::TranslateClass;
  const RatingTexts& texts = box.texts();
  EXPECT_EQ(texts.title, table.getTxt(T::IDS_TR_RATE_US));
  EXPECT_EQ(texts.message, table.getTxt(T::IDS_TR_RATE_AND_COMMENT));
  EXPECT_EQ(texts.rateLabel, table.getTxt(T::IDS_TR_RATE_NOW));
  EXPECT_EQ(texts.laterLabel, table.getTxt(T::IDS_TR_NOT_NOW));
  EXPECT_EQ(texts.neverLabel, table.getTxt(T::IDS_TR_DO_NOT_ASK_AGAIN));
  // Without this the comparisons above would also pass if the table had given English.
  EXPECT_NE(texts.title, "RATE US");
  // The facility is made with the English words; the dialog shows the player's.
  EXPECT_EQ(twin.setup.texts.title, "RATE US");

  // Shown directly, past the box and its conditions, since only the words are of interest here.
  run.prompt.showPrompt(texts);
  EXPECT_EQ(run.text("titleTxt"), texts.title);
  EXPECT_EQ(run.text("messageTxt"), texts.message);
  EXPECT_EQ(run.text("neverBtn.labelTxt"), texts.neverLabel);
}

TEST(RateBox, SetsTheFacilityUpOnceAndCountsLaunches) {
  struct Case {
    const char* contentFile;
    std::vector<std::string> calls;
  };
  // The order of the calls is part of the check: the facility is created before anything is set on
  // it, and the choice of the Amazon store comes after the launch is counted.
  const Case cases[] = {
      {"Brisolde.pak", {"create", "setAutoPrompt(false)", "appLaunched"}},
      {"BrisoldeAmazon.pak", {"create", "setAutoPrompt(false)", "appLaunched", "useAmazonStore"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.contentFile);
    rt::Application app;
    RecordingRatingPrompt twin;
    const Market market("Linux", c.contentFile);
    // The empty id and the four numbers are there to be handed on unchanged; the setup the twin
    // received is compared with them below.
    RateBoxExample box{{twin, market, app}, {.storeAppId = "", .numbers = {3, 4, 5, 6}}};
    EXPECT_EQ(twin.calls, c.calls);
    EXPECT_EQ(twin.setup.storeAppId, "");
    EXPECT_EQ(twin.setup.numbers, (std::array<int, 4>{3, 4, 5, 6}));
    EXPECT_EQ(RateBoxExample::instance(), &box);
    // Drops the calls made by the constructor, so that what remains is the app's return alone.
    twin.calls.clear();
    app.deactivate();
    app.activate();
    EXPECT_EQ(twin.calls, std::vector<std::string>{"appLaunched"});
  }
  // The last box went out of scope with the loop, and a destroyed box must not be left behind as
  // the instance.
  EXPECT_EQ(RateBoxExample::instance(), nullptr);
}

TEST(RateBox, TheTitleAsksOnlyWhenMetAndNotRatedAndAlwaysCounts) {
  struct Case {
    bool met;
    bool rated;
    std::vector<std::string> calls;
  };
  // Where both calls are made the prompt comes before the count. The row that is met and rated
  // shows that the box asks about the rating itself and does not leave it to the conditions.
  const Case cases[] = {
      {false, false, {"countEvent"}},
      {true, false, {"showPrompt", "countEvent"}},
      {true, true, {"countEvent"}},
      {false, true, {"countEvent"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "met " << c.met << " rated " << c.rated);
    rt::Application app;
    RecordingRatingPrompt twin;
    const Market market("Linux", "Brisolde.pak");
    RateBoxExample box{{twin, market, app}};
    twin.conditionsMet = c.met;
    twin.rated = c.rated;
    twin.calls.clear();
    box.askOnTitle();
    EXPECT_EQ(twin.calls, c.calls);
  }
}

TEST(RateBox, WithoutTheFacilityItStaysInert) {
  rt::LogCapture log;
  rt::Application app;
  RecordingRatingPrompt twin;
  // Has to be set before the box is made, because the constructor is where the facility is created
  // or left alone.
  twin.supported = false;
  twin.conditionsMet = true;
  const Market market("Linux", "Brisolde.pak");
  RateBoxExample box{{twin, market, app}};
  box.askOnTitle();
  box.enableInlineStoreView();
  app.activate();
  EXPECT_TRUE(twin.calls.empty());
  // The twin would say yes, so the answer comes from the box being inert and not from the
  // conditions.
  EXPECT_FALSE(box.areRatingConditionsMet());
  EXPECT_EQ(RateBoxExample::instance(), nullptr);
  EXPECT_TRUE(
      log.contains("[RBExample] RateBox is not supported on this platform (not android or ios!)"));
}

TEST(RateBox, LogsThePlayersAnswers) {
  rt::LogCapture log;
  rt::Application app;
  RecordingRatingPrompt twin;
  const Market market("Linux", "Brisolde.pak");
  RateBoxExample box{{twin, market, app}};
  // The box has registered its listener with the twin; the test then calls it as a real prompt
  // would to report what happened.
  ASSERT_TRUE(twin.listener);
  twin.listener->promptShowing();
  twin.listener->promptFailedNoNetwork();
  box.enableInlineStoreView();
  box.showInfo();
  for (const auto* line : {"[RBExample] Prompt is showing",
                           "[RBExample] Prompt could not be shown (internet connection?)",
                           "[RBExample] Will use inline store view.",
                           "[RBExample] did rate this=false,Conditions met=false"})
    EXPECT_TRUE(std::find(log.lines().begin(), log.lines().end(), line) != log.lines().end())
        << line;
  // showInfo() was called after the inline view was turned on, so this also shows that printing
  // the state leaves no call on the twin's list.
  EXPECT_EQ(twin.calls.back(), "setInlineStoreView(true)");
}

TEST(RatingMarket, TheBuildNamesItsStore) {
  struct Case {
    const char* manufacturer;
    const char* contentFile;
    const char* market;
  };
  // The manufacturer is matched by case, unlike the file name: "Apple iOS" leads to the App Store,
  // while "ios" is not recognised and falls through to the file name, which here gives the Play
  // Store.
  const Case cases[] = {
      {"Linux", "Brisolde.pak", "playstore"},           {"Linux", "BrisoldeSAMSUNG.pak", "samsung"},
      {"Linux", "brisolde-amazon.pak", "amazon"},       {"Linux", "AmazonSamsung.pak", "amazon"},
      {"Apple iOS", "BrisoldeSamsung.pak", "appstore"}, {"ios", "Brisolde.pak", "playstore"},
  };
  for (const auto& c : cases) {
    rt::LogCapture log;
    EXPECT_EQ(Market(c.manufacturer, c.contentFile).getCurrentMarket(), c.market)
        << c.manufacturer << " " << c.contentFile;
    EXPECT_TRUE(log.contains(std::string("[RBExample] there market") + c.market));
  }
}

}  // namespace
}  // namespace services
