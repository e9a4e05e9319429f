// The banner of the maker's other games against the loopback server: the carousel's turns and
// its clock, its arrows, where it sits, what a second request does, the reports, a tap on a
// game, icons that never come right, and the three icons of version 1.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "crosspromo/banner_carousel.h"
#include "runtime/image/image_codec.h"
#include "tests/crosspromo/client_fixture.h"
#include "tests/support/art.h"
#include "tests/support/case_name.h"

namespace com::kalvoran::test {
namespace {

using namespace std::chrono_literals;
using rt::test::box;
using rt::test::child;
using rt::test::timeline;

// One entry of a banner set. `colour` is not part of what the server sends: it fills the game's
// icon picture, so that a test can tell from a single pixel which icon is showing.
struct Game {
  long long id;
  long long campaign;
  std::string icon;
  std::string name;
  std::uint32_t colour;  // of its icon

  // The id at the end makes the address differ from game to game, so the address that a tap opens
  // names the game that was tapped.
  std::string market() const { return "market://details?id=com.example.game" + std::to_string(id); }
};

// The ids run from 1 in list order, and IconRows uses id - 1 as an index. Each campaign differs
// from its game's id, so a report that swapped the two would not match. The colours are all
// different and none is 0, which shownColour() keeps for "no picture".
const std::vector<Game> fiveGames = {
    {1, 10, "bubble.png", "Bubble Bakery", 0xFFCC2020},
    {2, 20, "pancake.png", "Pancake Party", 0xFF20CC20},
    {3, 30, "muffin.png", "Muffin Market", 0xFF2020CC},
    {4, 40, "pizza.png", "Pizza Picnic", 0xFFCCCC20},
    {5, 50, "sushi.png", "Sushi Star", 0xFF20CCCC},
};

// Nothing is escaped here, so names and icon files must stay free of quotes and backslashes. An
// empty list gives a total of 0 and an empty array.
std::string setJson(const std::vector<Game>& games) {
  std::string json = R"({"total":)" + std::to_string(games.size()) + R"(,"games":[)";
  for (std::size_t i = 0; i < games.size(); ++i) {
    const Game& game = games[i];
    json += std::string(i ? "," : "") + R"({"game_id":)" + std::to_string(game.id) +
            R"(,"campaign_id":)" + std::to_string(game.campaign) + R"(,"icon":")" + game.icon +
            R"(","market_url":")" + game.market() + R"(","name":")" + game.name + "\"}";
  }
  return json + "]}";
}

// The carousel clip as the art draws it: 290 × 240, its origin in the middle of its top edge,
// everything inside that box; the overlay covers the icon.
rt::Library bannerArt() {
  const rt::TextArt label{.text = "", .format = {.size = 18}, .width = 200, .height = 24};
  // BannerBack runs from x = -145 to 145 and from y = 0 to 240, and the other parts stay within
  // it: the right arrow, for one, ends at 110 + 30 = 140. CarouselSpots measures the bounds of the
  // whole clip, so a part that stuck out would shift its expected rectangles.
  return rt::test::linked({
      {"BannerBack", box(290, 240)},
      {"ArrowShape", box(30, 40)},
      {"Arrow", timeline(1, {child("shape", "ArrowShape")})},
      {"IconShine", box(140, 140)},
      {"Shine", timeline(8, {child("glow", "IconShine", 1, 8)})},
      {"IconHolder", timeline(1, {child("osv", "Shine")})},
      {"Spark", box(20, 20)},
      {"Sparkle", timeline(12, {child("spark", "Spark", 1, 12)})},
      {"Label", label},
      {"McKalvoranBanner", timeline(1, {child("back", "BannerBack", 1, 1, {.x = -145}),
                                        child("btnLeft", "Arrow", 1, 1, {.x = -140, .y = 100}),
                                        child("btnRight", "Arrow", 1, 1, {.x = 110, .y = 100}),
                                        child("icoCont", "IconHolder", 1, 1, {.x = -70, .y = 40}),
                                        child("txt", "Label", 1, 1, {.x = -100, .y = 195}),
                                        child("txtMG", "Label", 1, 1, {.x = -100, .y = 8}),
                                        child("bee", "Sparkle", 1, 1, {.x = -135, .y = 8}),
                                        child("fx", "Sparkle", 1, 1, {.x = 115, .y = 8})})},
  });
}

// The leave dialog's banner at its design size.
BannerPlacement horizontalIn(const std::shared_ptr<rt::Container>& parent) {
  // The horizontal carousel takes its scale from cont_height, as hScale shows. The tests measure
  // it inside the banner's back, so x and y do not enter the expected rectangles.
  return {.type = "horizontal",
          .x = 230,
          .y = 459,
          .width = 800,
          .height = 270,
          .parent = parent,
          .cont_x = 64,
          .cont_y = 12,
          .cont_width = 724,
          .cont_height = 248,
          .thumb_size = 235};
}

// The horizontal placement turned on its side: the widths and heights and the content offsets
// change places, while x and y keep their defaults. Here the carousel's scale comes from
// cont_width.
BannerPlacement verticalIn(const std::shared_ptr<rt::Container>& parent) {
  return {.type = "vertical",
          .width = 270,
          .height = 800,
          .parent = parent,
          .cont_x = 12,
          .cont_y = 64,
          .cont_width = 248,
          .cont_height = 724,
          .thumb_size = 235};
}

// A device with the client and the banner's art, an area for banners on its stage, and a server
// that has every icon of fiveGames.
class BannerTest : public ClientTest {
 protected:
  BannerTest() {
    // Only the address is handed over. `library` is a member of this fixture, so it is already
    // built when this body runs, and the art is in place before a test can call start().
    art = &library;
    for (const Game& game : fiveGames)
      server.image(game.icon, rt::encodePng(rt::Image(16, 16, game.colour)));
    // The backgrounds that the auth answer names as image_h and image_v. They are much smaller
    // than the banners, so the version 1 tests can see that they are stretched to the placement's
    // size.
    server.image("banner_h.png", rt::encodePng(rt::Image(78, 30, 0xFF808080)));
    server.image("banner_v.png", rt::encodePng(rt::Image(30, 78, 0xFF808080)));
  }

  // The auth answer comes with `first` as its banner set (none: without one), every banner-set
  // answer with `next`.
  void answerWith(const std::optional<std::vector<Game>>& first, const std::vector<Game>& next,
                  int version = 2, int align = 0) {
    // To be called before start(), so that the auth request finds its answer. Version 2 gives the
    // carousel and version 1 the three icons; align is -1 for the start, 0 for the middle and 1
    // for the end. Without `first` the "banners" key is left out altogether, which is not the same
    // as an empty set.
    server.answer(
        "getAuth/index",
        {.body = R"({"success":true,"master_id":4711,"image_h":"banner_h.png",)"
                 R"("image_v":"banner_v.png",)" +
                 (first ? R"("banners":)" + setJson(*first) + "," : "") +
                 R"("moreapps":{"total":0,"games":[]},"banner_version":)" +
                 std::to_string(version) + R"(,"banner_align":)" + std::to_string(align) + "}"});
    server.answer("campaign/view", {.body = setJson(next)});
  }

  // Until every request has been answered: the auth answer, the icons, the next set.
  bool settle() {
    // Passes on whether the wait succeeded, so callers assert it: whatever they check about
    // requests or icons means little while some are still on their way.
    return until([&] { return web->pending() == 0; });
  }
  // A failed ASSERT leaves only this helper. The calling test is marked as failed but runs on,
  // which is why the tests check carousel() for null before they use it.
  void startAndSettle() {
    start();
    ASSERT_TRUE(settle());
  }

  // Asks for a banner and lets its delay pass: the carousel counts from the frame that follows.
  void showIn(const BannerPlacement& placement) {
    // show() only books the banner and the building follows after a delay. The tests look at the
    // carousel straight after this helper, so the wait must stay longer than that delay.
    client->show(placement);
    after(100ms);
  }

  // Null when `parent` holds no banner, since casting a null pointer gives null again. It takes
  // the parent as an argument because some tests put banners into a second container.
  static std::shared_ptr<rt::Container> backIn(const rt::Container& parent) {
    return std::dynamic_pointer_cast<rt::Container>(parent.childByName(BannerCarousel::backName));
  }
  // Looks in `area` only, and afresh at each call, so it follows a banner that has been taken off
  // or built again. It is null without a banner or when the back holds no carousel clip.
  std::shared_ptr<rt::Clip> carousel() const {
    const auto back = backIn(*area);
    if (!back) return nullptr;
    return std::dynamic_pointer_cast<rt::Clip>(back->childByName(BannerCarousel::clipName));
  }
  std::shared_ptr<rt::DisplayObject> part(std::string_view path) const {
    const auto clip = carousel();
    return clip ? clip->find(path) : nullptr;
  }
  // A missing field gives a text of its own instead of an empty one, because the art's labels
  // start out empty and the two cases could not be told apart.
  std::string text(std::string_view field) const {
    const auto shown = std::dynamic_pointer_cast<rt::TextField>(part(field));
    return shown ? shown->text() : "(no field)";
  }
  std::string shownName() const { return text("txt"); }
  // The holder also contains the overlay "osv", which the cast skips. The loop goes on after the
  // first find so that an old icon left behind under the new one fails the test.
  std::shared_ptr<Frame1> shownIcon() const {
    const auto holder = part("icoCont");
    if (!holder) return nullptr;
    std::shared_ptr<Frame1> found;
    for (const auto& each : holder->asContainer()->children()) {
      if (auto icon = std::dynamic_pointer_cast<Frame1>(each)) {
        EXPECT_FALSE(found) << "two icons at once";
        found = icon;
      }
    }
    return found;
  }
  // The colour of the shown icon's picture; 0 without one.
  std::uint32_t shownColour() const {
    const auto icon = shownIcon();
    const auto picture = icon ? icon->picture() : nullptr;
    // One corner pixel is enough because each test icon is a single flat colour. Those colours are
    // all opaque, so 0 cannot be mistaken for one of them.
    return picture ? picture->image()->at(0, 0) : 0;
  }

  // Runs frames until another game shows (30 s at most); how long that took.
  rt::Duration untilTheGameChanges() {
    // A change is noticed by the name, so neighbouring games in a set need different names.
    const std::string before = shownName();
    const rt::TimePoint started = runtime.clock().now();
    // The time is that of the runtime's clock and moves in whole frames, so callers allow some
    // slack above the exact value. If nothing changes, the result is 30 s or more, which the
    // callers' upper limits reject.
    while (shownName() == before && runtime.clock().now() - started < 30s)
      runtime.runNextFrame();
    return runtime.clock().now() - started;
  }

  // A press and a release of the pointer at `local` of `object`.
  void tap(const rt::DisplayObject& object, rt::Point local) {
    // The point goes through localToGlobal because the carousel is scaled and moved on the stage.
    // With {15, 20} the tap lands in the middle of a 30 × 40 arrow, whatever the scale.
    runtime.pointer().moveTo(object.localToGlobal(local));
    runtime.pointer().press();
    runtime.pointer().release();
  }

  // The version-2 impressions the server has had, sorted.
  std::vector<std::string> impressions() const {
    // The "&" right after "impression" matters: the version 1 report has a slash there and is left
    // out. Repeats are kept, so a game reported twice shows up twice, and sorting makes the result
    // independent of the order of arrival.
    std::vector<std::string> found;
    for (const auto& target : server.targets()) {
      if (target.find("?r=sendData/impression&") != std::string::npos) found.push_back(target);
    }
    std::sort(found.begin(), found.end());
    return found;
  }
  std::string impressionOf(const Game& game) const {
    // Compared as a whole string, so the order of the parameters counts too. The master_id is the
    // one that answerWith() puts into the auth answer.
    return "/index.php?r=sendData/impression&id_campaign=" + std::to_string(game.campaign) +
           "&master_id=4711&device_id=" + udid() + "&game_id=" + std::to_string(game.id);
  }

  rt::Library library = bannerArt();
  // The fixture holds its own reference, so the container lives on when a test takes it off the
  // stage and can be put back later.
  std::shared_ptr<rt::Container> area = runtime.stage().addChild(std::make_shared<rt::Container>());
};

// The carousel shows names in capitals, so expected names pass through here. The lambda takes an
// unsigned char because std::toupper is undefined for negative values, which a plain char may
// have.
std::string upper(const Game& game) {
  std::string name = game.name;
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return name;
}

// ---------------------------------------------------------------------------------------------
// The carousel

TEST_F(BannerTest, ShowsEachGameInTurnEveryFiveSecondsAndReportsEachOncePerBuild) {
  answerWith(fiveGames, fiveGames);
  startAndSettle();
  showIn(horizontalIn(area));
  ASSERT_NE(carousel(), nullptr);
  EXPECT_EQ(text("txtMG"), "MER SPEL") << "the caption in the device's language";

  std::vector<std::string> names{shownName()};
  std::vector<std::uint32_t> colours{shownColour()};
  // Six names are recorded: the one shown at the build and one for each of the five turns. The
  // last turn comes round to the first game again, which is then shown twice but may be reported
  // only once.
  for (int turn = 1; turn <= 5; ++turn) {
    const rt::Duration took = untilTheGameChanges();
    EXPECT_GE(took, 5s) << "turn " << turn;
    EXPECT_LE(took, 5s + 100ms) << "turn " << turn;
    names.push_back(shownName());
    colours.push_back(shownColour());
  }
  std::vector<std::string> expectedNames;
  std::vector<std::uint32_t> expectedColours;
  for (int turn = 0; turn <= 5; ++turn) {
    // Turn 5 gives 5 % 5 = 0, the first game again.
    expectedNames.push_back(upper(fiveGames[turn % 5]));
    expectedColours.push_back(fiveGames[turn % 5].colour);
  }
  EXPECT_EQ(names, expectedNames);
  EXPECT_EQ(colours, expectedColours);

  ASSERT_TRUE(settle());
  std::vector<std::string> once;
  for (const Game& game : fiveGames)
    once.push_back(impressionOf(game));
  std::sort(once.begin(), once.end());
  EXPECT_EQ(impressions(), once);
  // The log joins the campaign and the game: 10_1 is campaign 10 of game 1.
  EXPECT_TRUE(log.contains("\t\t[banner Impression GAME_ID]:10_1"));

  // The next build, of the set that the first asked for, reports every game again.
  showIn(horizontalIn(area));
  // Four turns are enough here, because the build itself already shows the first of the five
  // games.
  for (int turn = 1; turn < 5; ++turn)
    untilTheGameChanges();
  ASSERT_TRUE(settle());
  std::vector<std::string> twice;
  // Two copies of each report, side by side. `once` is sorted, so `twice` is sorted as well and
  // can be compared with impressions() directly.
  for (const auto& target : once)
    twice.insert(twice.end(), 2, target);
  EXPECT_EQ(impressions(), twice);
}

TEST_F(BannerTest, TheArrowsWrapAroundAndHoldTheCarouselForFiveSeconds) {
  answerWith(fiveGames, fiveGames);
  startAndSettle();
  showIn(horizontalIn(area));
  const auto left = part("btnLeft");
  const auto right = part("btnRight");
  ASSERT_TRUE(left && right);
  ASSERT_EQ(shownName(), upper(fiveGames[0]));

  // No frame runs between the taps and the checks, so an arrow has to change the game at once and
  // not at the next tick of the carousel.
  tap(*left, {15, 20});
  EXPECT_EQ(shownName(), upper(fiveGames[4])) << "left on the first: the last";
  EXPECT_EQ(shownColour(), fiveGames[4].colour);
  tap(*right, {15, 20});
  EXPECT_EQ(shownName(), upper(fiveGames[0])) << "right on the last: the first";
  tap(*right, {15, 20});
  EXPECT_EQ(shownName(), upper(fiveGames[1]));

  // The pause, then what was left of the step the arrows came in.
  const rt::Duration took = untilTheGameChanges();
  // The arrows came at the very start of a 5 s step, so all of it was left: 5 s of pause and 5 s
  // of step make 10 s. Three taps in a row do not add up their pauses, or the wait would be 20 s.
  EXPECT_GE(took, 10s);
  EXPECT_LE(took, 10s + 100ms);
  EXPECT_EQ(shownName(), upper(fiveGames[2]));
}

enum class Away { InTheBackground, OffTheDisplay, Hidden };

// `what` becomes part of the test's name, and GoogleTest accepts only letters, digits and
// underscores there.
struct AwayCase {
  std::string what;
  Away away;
};

class CarouselWhileAway : public BannerTest, public testing::WithParamInterface<AwayCase> {};

TEST_P(CarouselWhileAway, StandsStillAndGoesOnFromWhereItWas) {
  answerWith(fiveGames, fiveGames);
  startAndSettle();
  showIn(horizontalIn(area));
  const auto clip = carousel();
  ASSERT_NE(clip, nullptr);
  // Does one of the three kinds of absence or undoes it, so each put(true) needs its put(false).
  // In the last case only the clip is hidden, while the banner's back stays visible.
  const auto put = [&](bool away) {
    switch (GetParam().away) {
      case Away::InTheBackground:
        away ? runtime.app().deactivate() : runtime.app().activate();
        break;
      case Away::OffTheDisplay:
        if (away) {
          runtime.stage().removeChild(*area);
        } else {
          runtime.stage().addChild(area);
        }
        break;
      case Away::Hidden:
        clip->setVisible(!away);
        break;
    }
  };
  after(2s);
  put(true);
  // Long enough to give away a clock that runs on: 62 s would be twelve turns of 5 s, which ends
  // on the third game and not on the first.
  after(60s);
  put(false);
  EXPECT_EQ(shownName(), upper(fiveGames[0]));
  // What was left of the 5 s after the 2 it had counted.
  const rt::Duration took = untilTheGameChanges();
  // 5 s less the 2 s already counted leaves 3 s, with 100 ms of slack either way for the frames.
  EXPECT_GT(took, 2900ms);
  EXPECT_LT(took, 3100ms);
  ASSERT_TRUE(settle());
  // One report for the first game and one for the game after the single change. The minute away
  // adds none.
  EXPECT_EQ(impressions().size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Minute, CarouselWhileAway,
                         testing::Values(AwayCase{"in_the_background", Away::InTheBackground},
                                         AwayCase{"off_the_display", Away::OffTheDisplay},
                                         AwayCase{"hidden", Away::Hidden}),
                         rt::test::NameByWhat());

// ---------------------------------------------------------------------------------------------
// Where it sits

struct SpotCase {
  // The placement is a function and not a finished value, because it needs the parent container,
  // and that belongs to a fixture which does not exist yet when the cases are listed.
  std::string what;
  BannerPlacement (*placement)(const std::shared_ptr<rt::Container>&);
  int align;
  rt::Rect expected;  // the carousel in its banner
};

class CarouselSpots : public BannerTest, public testing::WithParamInterface<SpotCase> {};

TEST_P(CarouselSpots, FollowTheTypeAndTheAlignment) {
  answerWith(fiveGames, fiveGames, 2, GetParam().align);
  startAndSettle();
  showIn(GetParam().placement(area));
  const auto clip = carousel();
  ASSERT_NE(clip, nullptr);
  // The bounds are taken in the coordinates of the banner's back, so they do not depend on where
  // the banner lies in its parent.
  const auto box = clip->bounds(backIn(*area).get());
  ASSERT_TRUE(box);
  const rt::Rect& expected = GetParam().expected;
  EXPECT_NEAR(box->left, expected.left, 1e-9);
  EXPECT_NEAR(box->top, expected.top, 1e-9);
  EXPECT_NEAR(box->right, expected.right, 1e-9);
  EXPECT_NEAR(box->bottom, expected.bottom, 1e-9);
}

// Vertical: 248 / 290 of its size, 248 wide and 205.24... high, in the middle of 270 across.
// Horizontal: 1.15 × 248 = 285.2 high, 344.6... wide, at the top of 270 × 800.
constexpr double vScale = 248.0 / 290;
constexpr double hScale = 1.15 * 248 / 240;
// Across a width of 270 the 248 wide carousel runs from 135 - 124 = 11 to 259. At the bottom its
// top edge is at 800 - 205.24 = 594.76. A horizontal one is 344.62 wide, so at the end it starts
// at 800 - 344.62 = 455.38 and in the middle at 400 - 172.31 = 227.69.
INSTANTIATE_TEST_SUITE_P(
    Banners, CarouselSpots,
    testing::Values(
        SpotCase{"vertical_at_the_bottom",
                 verticalIn,
                 1,
                 {135 - 124, 800 - 240 * vScale, 135 + 124, 800}},
        SpotCase{"vertical_at_the_top", verticalIn, -1, {135 - 124, 0, 135 + 124, 240 * vScale}},
        SpotCase{"vertical_in_the_middle",
                 verticalIn,
                 0,
                 {135 - 124, 400 - 120 * vScale, 135 + 124, 400 + 120 * vScale}},
        SpotCase{"horizontal_at_the_start", horizontalIn, -1, {0, 0, 290 * hScale, 240 * hScale}},
        SpotCase{
            "horizontal_at_the_end", horizontalIn, 1, {800 - 290 * hScale, 0, 800, 240 * hScale}},
        SpotCase{"horizontal_in_the_middle",
                 horizontalIn,
                 0,
                 {400 - 145 * hScale, 0, 400 + 145 * hScale, 240 * hScale}}),
    rt::test::NameByWhat());

// ---------------------------------------------------------------------------------------------
// Requests

TEST_F(BannerTest, ASecondRequestTakesTheFirstBannerOffBeforeItBuildsItsOwn) {
  answerWith(fiveGames, fiveGames);
  startAndSettle();
  showIn(horizontalIn(area));
  const auto clip = carousel();
  ASSERT_NE(clip, nullptr);
  ASSERT_TRUE(settle());  // the set for the next request

  const auto other = runtime.stage().addChild(std::make_shared<rt::Container>());
  // The request works in two steps: the old banner goes within this call and the new one comes
  // after the delay. The checks before and after the wait keep the two apart.
  client->show(horizontalIn(other));
  EXPECT_EQ(area->numChildren(), 0) << "taken off at once";
  EXPECT_EQ(backIn(*other), nullptr) << "built only after the delay";
  after(150ms);
  ASSERT_NE(backIn(*other), nullptr);
  EXPECT_EQ(backIn(*other)->childByName(BannerCarousel::clipName), clip) << "made once";
  EXPECT_EQ(area->numChildren(), 0);
}

TEST_F(BannerTest, TwoRequestsWithinTheDelayBuildOneBannerWhereTheLastOneAsked) {
  answerWith(fiveGames, fiveGames);
  startAndSettle();
  const auto other = runtime.stage().addChild(std::make_shared<rt::Container>());
  // The second request replaces the waiting one instead of queueing behind it, so `area` stays
  // empty and `other` gets a single back.
  client->show(horizontalIn(area));
  client->show(horizontalIn(other));
  after(150ms);
  EXPECT_EQ(area->numChildren(), 0);
  EXPECT_EQ(other->numChildren(), 1);
}

TEST_F(BannerTest, ARequestBeforeTheAuthAnswerShowsNothingAndPreparesTheNext) {
  answerWith(std::nullopt, fiveGames);
  // start() without settle(), so that the auth answer is still on its way when the banner is asked
  // for.
  start();
  client->show(horizontalIn(area));
  after(150ms);
  EXPECT_EQ(area->numChildren(), 0);
  ASSERT_TRUE(settle());
  const auto targets = server.targets();
  // Exactly one request for a set, although a banner was asked for early and the auth answer then
  // came without a set. The same key goes out twice in it, as `key` and as `installed_games`.
  EXPECT_EQ(std::count(
                targets.begin(), targets.end(),
                std::string("/index.php?r=campaign/view&key=") + kKey + "&installed_games=" + kKey),
            1);

  showIn(horizontalIn(area));
  EXPECT_EQ(shownName(), upper(fiveGames[0]));
  EXPECT_EQ(shownColour(), fiveGames[0].colour);
}

TEST_F(BannerTest, HideTakesTheBannerOffAndAParentThatIsGoneGetsNone) {
  answerWith(fiveGames, fiveGames);
  startAndSettle();
  showIn(horizontalIn(area));
  ASSERT_NE(carousel(), nullptr);
  client->hide();
  EXPECT_EQ(area->numChildren(), 0);
  // The banner just shown has used its set, so the next one has to arrive before another banner
  // can be built.
  ASSERT_TRUE(settle());

  auto gone = std::make_shared<rt::Container>();
  client->show(horizontalIn(gone));
  // Drops the test's own reference while the delay is still running. The log line then shows that
  // the waiting request did not keep the container alive.
  gone.reset();
  after(150ms);
  EXPECT_TRUE(log.contains("[crosspromo] banner: the place it was asked for is gone"));
  showIn(horizontalIn(area));
  EXPECT_EQ(shownName(), upper(fiveGames[0])) << "the set waited for a place";
}

TEST_F(BannerTest, AnIconThatComesAfterTheBuildShowsWhenItComes) {
  answerWith(fiveGames, fiveGames);
  start();
  // Stops as soon as the auth answer is in. settle() would wait for the icons as well, and the
  // late arrival could not be tested.
  ASSERT_TRUE(until([&] { return client->loadedAuth(); }));  // the icons are on their way
  showIn(horizontalIn(area));
  // The icon object is there from the build on and only its picture is missing. The picture later
  // appears without another request for a banner.
  ASSERT_NE(shownIcon(), nullptr);
  EXPECT_EQ(shownIcon()->picture(), nullptr);
  ASSERT_TRUE(settle());
  EXPECT_EQ(shownColour(), fiveGames[0].colour);
}

TEST_F(BannerTest, TheNextSetsIconsLeaveTheBannerUpAsItIs) {
  answerWith(fiveGames, fiveGames);
  startAndSettle();
  showIn(horizontalIn(area));
  const auto bee = part("bee")->asClip();
  after(200ms);
  const int flying = bee->currentFrame();
  // Frame 1 would look the same as an animation started over, so the test needs the clip to be
  // further on before it compares.
  ASSERT_GT(flying, 1);
  // The same frame is expected after this wait, so the check relies on settle() leaving the
  // animation where it was.
  ASSERT_TRUE(settle());  // the next set, and its icons
  EXPECT_EQ(bee->currentFrame(), flying) << "its animation not started over";
  EXPECT_EQ(shownName(), upper(fiveGames[0]));
}

// ---------------------------------------------------------------------------------------------
// A tap on a game

TEST_F(BannerTest, ATapOnTheIconAnnouncesItThenReportsItAndOpensTheStorePage) {
  answerWith(fiveGames, fiveGames);
  startAndSettle();
  showIn(horizontalIn(area));
  const auto icon = shownIcon();
  ASSERT_TRUE(icon && icon->picture());
  const auto holder = part("icoCont")->asContainer();
  ASSERT_EQ(holder->childAt(holder->numChildren() - 1)->name(), "osv") << "the overlay on top";

  // The request for the next set may still be open here, so later counts are taken relative to
  // this number and not to 0.
  const std::size_t pending = web->pending();
  std::vector<std::string> atTheEvent;
  // The listener notes how things stand at the moment of the event. Reading the counters after the
  // tap could not show whether the event came before the report and the store page.
  client->dispatcher().addEventListener(KalVoran::BANNER_CLICKED, "test", [&](rt::Event&) {
    atTheEvent.push_back(std::to_string(web->pending() - pending) + " more requests, " +
                         std::to_string(opener.opened().size()) + " pages opened");
  });
  // {70, 70} is the middle of the 140 × 140 overlay that lies above the icon, so the pointer has
  // to reach the icon through it.
  runtime.pointer().moveTo(icon->localToGlobal({70, 70}));
  EXPECT_EQ(runtime.pointer().cursor(), rt::Cursor::Hand) << "through the overlay";
  tap(*icon, {70, 70});
  EXPECT_EQ(atTheEvent, std::vector<std::string>{"0 more requests, 0 pages opened"});
  EXPECT_EQ(web->pending(), pending + 1);
  EXPECT_EQ(opener.opened(), std::vector<std::string>{fiveGames[0].market()});

  ASSERT_TRUE(settle());
  std::vector<FakeCrosspromoServer::Request> posts;
  for (const auto& request : server.requests()) {
    if (request.method == "POST") posts.push_back(request);
  }
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_EQ(posts[0].target, "/index.php?r=sendData/click");
  // Here creative_id carries the campaign, 10, and id_game the game, 1.
  EXPECT_EQ(posts[0].body, "id_game=1&device_id=" + udid() + "&creative_id=10&master_id=4711");
}

// ---------------------------------------------------------------------------------------------
// Icons that never come right

struct BadIconCase {
  std::string what;
  std::optional<std::vector<std::uint8_t>> bytes;  // none: not on the server
};

class BadIcons : public BannerTest, public testing::WithParamInterface<BadIconCase> {};

TEST_P(BadIcons, LeaveTheGameWithItsNameAloneAndALogLine) {
  // The bad icon comes first, so the build meets it at once, and the good one after it shows that
  // the carousel still turns.
  const Game bad{9, 90, "bad.png", "Broken Biscuit", 0};
  if (GetParam().bytes) server.image(bad.icon, *GetParam().bytes);
  answerWith(std::vector<Game>{bad, fiveGames[0]}, fiveGames);
  startAndSettle();
  // Logged before any banner is asked for, because the icons are fetched when the set arrives. The
  // text ends before the reason, which differs from case to case.
  EXPECT_TRUE(log.contains("Error: " + server.address() + "images/uploads/bad.png: "));

  showIn(horizontalIn(area));
  EXPECT_EQ(shownName(), "BROKEN BISCUIT");
  ASSERT_NE(shownIcon(), nullptr);
  EXPECT_EQ(shownIcon()->picture(), nullptr);
  untilTheGameChanges();
  EXPECT_EQ(shownColour(), fiveGames[0].colour) << "the next game has its icon";
  ASSERT_TRUE(settle());
  // Both games are reported, the one without a picture too.
  EXPECT_EQ(impressions().size(), 2u);
}

// Half of a valid PNG: it starts as a proper picture and breaks off, so the decoder gets further
// than with bytes that are no picture at all.
std::vector<std::uint8_t> truncated() {
  auto bytes = rt::encodePng(rt::Image(16, 16, 0xFF000000));
  bytes.resize(bytes.size() / 2);
  return bytes;
}

INSTANTIATE_TEST_SUITE_P(
    Icons, BadIcons,
    testing::Values(BadIconCase{"not_on_the_server", std::nullopt},
                    BadIconCase{"no_picture", std::vector<std::uint8_t>{'G', 'I', 'F', '8', '9'}},
                    BadIconCase{"cut_short", truncated()},
                    BadIconCase{"wider_than_the_decoder_allows",
                                rt::encodePng(rt::Image(5000, 1, 0xFF000000))}),
    rt::test::NameByWhat());

// ---------------------------------------------------------------------------------------------
// Version 1

struct RowCase {
  // The placement has no parent yet, because `area` exists only once the test runs. `thumb` is the
  // edge length that the icons should end up with, which can differ from the thumb_size asked for.
  std::string what;
  BannerPlacement placement;
  double thumb;
  // For a size of 235 along 724 the gap is (724 - 705) / 4 = 4.75 and the step 239.75, so the
  // icons start at 4.75, 244.5 and 484.25; across they are centred, at (248 - 235) / 2 = 6.5. With
  // no size given, or too large a one, it is (along - 5) / 3, as in (500 - 5) / 3 = 165. A box
  // only 100 high limits the size to 100.
  std::vector<rt::Point> spots;  // of icons 0, 1, 2 in the content box
};

class IconRows : public BannerTest, public testing::WithParamInterface<RowCase> {};

TEST_P(IconRows, PlaceThreeIconsOnTheBackgroundAndReportTheSet) {
  const std::vector<Game> three(fiveGames.begin(), fiveGames.begin() + 3);
  answerWith(three, three, 1);
  startAndSettle();
  BannerPlacement placement = GetParam().placement;
  placement.parent = area;
  showIn(placement);

  const auto back = backIn(*area);
  ASSERT_NE(back, nullptr);
  ASSERT_EQ(back->numChildren(), 2);
  // Index 0 is the lowest layer, so the background lies under the icons.
  const auto background = std::dynamic_pointer_cast<Background>(back->childAt(0));
  ASSERT_NE(background, nullptr);
  EXPECT_EQ(background->horizontal(), placement.type == "horizontal");
  const auto backgroundBox = background->bounds(back.get());
  ASSERT_TRUE(backgroundBox);
  EXPECT_NEAR(backgroundBox->right, placement.width, 1e-9);
  EXPECT_NEAR(backgroundBox->bottom, placement.height, 1e-9);

  const auto content = back->childByName(BannerCarousel::contentName)->asContainer();
  std::vector<rt::Point> spots(3);
  for (const auto& each : content->children()) {
    const auto icon = std::dynamic_pointer_cast<Frame1>(each);
    if (!icon) continue;
    ASSERT_NE(icon->picture(), nullptr);
    EXPECT_NEAR(icon->picture()->width(), GetParam().thumb, 1e-9);
    EXPECT_NEAR(icon->picture()->height(), GetParam().thumb, 1e-9);
    // The spot is filed under the game's id, so the test does not depend on the order of the
    // children. An id outside 1 to 3 makes at() throw instead of writing past the end.
    spots.at(static_cast<std::size_t>(icon->game().gameId - 1)) = {icon->x(), icon->y()};
  }
  for (std::size_t k = 0; k < 3; ++k) {
    EXPECT_NEAR(spots[k].x, GetParam().spots[k].x, 1e-9) << "icon " << k;
    EXPECT_NEAR(spots[k].y, GetParam().spots[k].y, 1e-9) << "icon " << k;
  }

  // Version 1 sends one report for the whole set, with campaign and game joined as in 10_1 and an
  // encoded comma, %2C, between the pairs.
  ASSERT_TRUE(settle());
  EXPECT_NE(std::find(server.targets().begin(), server.targets().end(),
                      "/index.php?r=sendData/impression/&id_campaigns=10_1%2C20_2%2C30_3"
                      "&master_id=4711&device_id=" +
                          udid()),
            server.targets().end());
  EXPECT_TRUE(impressions().empty()) << "no version-2 report";
}

BannerPlacement sized(std::string type, double contWidth, double contHeight, double thumb) {
  // Worked out before the return, because the fields are initialised in order and `type` has
  // already been moved from when the width and the height are chosen.
  const bool horizontal = type == "horizontal";
  return {.type = std::move(type),
          .width = horizontal ? 800.0 : 270.0,
          .height = horizontal ? 270.0 : 800.0,
          .cont_x = 10,
          .cont_y = 10,
          .cont_width = contWidth,
          .cont_height = contHeight,
          .thumb_size = thumb};
}

// Worked out by hand: size s, gap g = (along - 3 s) / 4, step s + g, offset g.
INSTANTIATE_TEST_SUITE_P(Version1, IconRows,
                         testing::Values(RowCase{"horizontal_of_the_given_size",
                                                 sized("horizontal", 724, 248, 235),
                                                 235,
                                                 {{4.75, 6.5}, {244.5, 6.5}, {484.25, 6.5}}},
                                         RowCase{"horizontal_of_a_computed_size",
                                                 sized("horizontal", 724, 248, 0),
                                                 719.0 / 3,
                                                 {{1.25, 248 / 2.0 - 719.0 / 6},
                                                  {1.25 + 719.0 / 3 + 1.25, 248 / 2.0 - 719.0 / 6},
                                                  {1.25 + 2 * (719.0 / 3 + 1.25),
                                                   248 / 2.0 - 719.0 / 6}}},
                                         RowCase{"horizontal_no_higher_than_its_box",
                                                 sized("horizontal", 724, 100, 235),
                                                 100,
                                                 {{106, 0}, {312, 0}, {518, 0}}},
                                         RowCase{"vertical_of_the_given_size",
                                                 sized("vertical", 248, 724, 235),
                                                 235,
                                                 {{6.5, 4.75}, {6.5, 244.5}, {6.5, 484.25}}},
                                         RowCase{"vertical_too_many_to_fit",
                                                 sized("vertical", 248, 500, 200),
                                                 165,
                                                 {{41.5, 1.25}, {41.5, 167.5}, {41.5, 333.75}}}),
                         rt::test::NameByWhat());

TEST_F(BannerTest, AVersionOneBannerOfAnotherTypeIsRefusedWithALogLine) {
  const std::vector<Game> three(fiveGames.begin(), fiveGames.begin() + 3);
  answerWith(three, three, 1);
  startAndSettle();
  // sized() gives any type other than "horizontal" the upright measures, so only the type itself
  // is out of the ordinary here.
  BannerPlacement placement = sized("diagonal", 724, 248, 235);
  placement.parent = area;
  showIn(placement);
  // The refusal leaves nothing half built: not even an empty back is added to the parent.
  EXPECT_EQ(area->numChildren(), 0);
  EXPECT_TRUE(log.contains(
      "KalVoran.construct: You need enter a valid type, it can be 'horizontal' or 'vertical'."));
}

}  // namespace
}  // namespace com::kalvoran::test
