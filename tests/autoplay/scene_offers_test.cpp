// What a scene offers the child at one moment, as the shell reads it from the scene's own rows:
// the presses and clicks that would be taken and where they land, where a carried thing may go,
// the kitchen's stroke, the close control of a screen over the game. Asking changes nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/headless_game.h"
#include "shell/script/offers.h"
#include "tests/cooking/kitchen_player.h"
#include "tests/level1/level1_player.h"

namespace {

using app::test::PlayedGame;
using app::test::PlaySetup;
using shell::DropVerdict;
using shell::PressOffer;

// Throws when the shell has no scene under the label, so a wrong label fails the test with its
// name instead of dereferencing null. The reference points at the shell's own scene, so it must
// not outlive the game.
const shell::SceneScript& script(PlayedGame& game, std::string_view label) {
  const shell::SceneScript* found = game.game().shell().scene(label);
  if (!found) throw std::runtime_error("no scene " + std::string(label));
  return *found;
}

// Answers the first offer with that path, or null when there is none. The pointer leads into the
// caller's vector, so keep that vector in a local: one from a temporary would dangle.
const PressOffer* offerOf(const std::vector<PressOffer>& offers, std::string_view path) {
  const auto found = std::find_if(offers.begin(), offers.end(),
                                  [&](const PressOffer& offer) { return offer.path == path; });
  return found == offers.end() ? nullptr : &*found;
}

// Every spot of an offer is where a press lands on it.
void expectSpotsLand(PlayedGame& game, const PressOffer& offer) {
  // Without this check an offer with no spots would pass, since the loop below would have nothing
  // to test.
  ASSERT_FALSE(offer.spots.empty()) << offer.path;
  for (const rt::Point& spot : offer.spots) {
    EXPECT_GE(spot.x, offer.bounds.left) << offer.path;
    // The left edge belongs to the bounds and the right one does not: for bounds from 10 to 20, a
    // spot at 10 passes and one at 20 fails.
    EXPECT_LT(spot.x, offer.bounds.right) << offer.path;
    // A press rule takes a press on its object; a click comes up from inside it too.
    bool lands = false;
    // For a click the walk climbs from the object hit through its parents, so a hit on a child of
    // the offered object counts. For a press the step sets `at` to null after the first round, so
    // only the object hit itself can match.
    for (const rt::DisplayObject* at = &game.game().runtime().stage().pointerTarget(spot); at;
         at = offer.click ? at->parent() : nullptr)
      lands = lands || shell::isNamed(*at, offer.path);
    EXPECT_TRUE(lands) << offer.path << " at " << spot.x << "," << spot.y;
  }
}

TEST(SceneOffers, TheTitleOffersItsPlayButtonLeadingToTheMapAndNotThePrivacyPage) {
  PlayedGame game;
  game.waitForScene("startpage");
  game.waitForZoomIn("playbut");
  game.advance(1000);
  const auto offers = script(game, "startpage").pressOffers();
  const PressOffer* play = offerOf(offers, "playbut");
  ASSERT_TRUE(play);
  EXPECT_TRUE(play->click);
  EXPECT_EQ(play->leaves, std::vector<std::string>{"menuPage"}) << "through its step and the ad";
  expectSpotsLand(game, *play);
  EXPECT_FALSE(offerOf(offers, "privacyBtn")) << "it opens a page outside the game";
}

TEST(SceneOffers, TheMapOffersTheOpenLevelAndNotTheLockedOnes) {
  PlayedGame game;
  game.toMap();
  const auto offers = script(game, "menuPage").pressOffers();
  const PressOffer* first = offerOf(offers, "iconMc1");
  ASSERT_TRUE(first);
  EXPECT_EQ(first->leaves, std::vector<std::string>{"page1"});
  expectSpotsLand(game, *first);
  // A locked level has no offer at all, unlike the unwanted goods on the shelf, which are offered
  // with a refused drop.
  EXPECT_FALSE(offerOf(offers, "iconMc2"));
  EXPECT_FALSE(offerOf(offers, "iconMc3"));
}

TEST(SceneOffers, TheShelfOffersWhatIsAskedForAsWelcomeAndTheRestAsRefused) {
  PlayedGame game;
  game.toMap();
  game.tap("iconMc1");
  level1::test::waitForRequest(game, 1);
  const std::string frameBefore = std::to_string(game.frame("drmMc"));
  const auto offers = script(game, "page1").pressOffers();
  const PressOffer* asked = offerOf(offers, "purchaseBg.Mcc1.Obj2");
  ASSERT_TRUE(asked);
  EXPECT_EQ(asked->carries, 3);
  EXPECT_EQ(asked->drop, DropVerdict::welcome);
  const PressOffer* other = offerOf(offers, "purchaseBg.Mcc1.Obj9");
  ASSERT_TRUE(other);
  EXPECT_EQ(other->drop, DropVerdict::refused);
  EXPECT_FALSE(offerOf(offers, "purchaseBg.Mcc2.Objj6")) << "on the page off the screen";
  // Counted rather than looked up, because offerOf stops at the first match and would hide a
  // second offer for the same path.
  const auto arrows = std::count_if(offers.begin(), offers.end(),
                                    [](const PressOffer& o) { return o.path == "bgArrow"; });
  EXPECT_EQ(arrows, 1) << "the first of its two rows that holds";
  EXPECT_FALSE(offerOf(offers, "drmMc1.nextBtnMc")) << "not shown yet";
  EXPECT_EQ(std::to_string(game.frame("drmMc")), frameBefore) << "asking changed nothing";
}

// Follows one thing through three moments: still lying there, on the finger before the scan, and
// on the finger after it. Its drop verdict goes from notYet to notYet to welcome.
TEST(SceneOffers, TheCheckoutOffersTheGuidedZoneAndTheScanOnTheWayToTheBag) {
  PlayedGame game;
  game.toMap();
  game.enter("page11");
  game.waitForButtonMode(level1::test::pickUpArea(1));
  const auto offers = script(game, "page11").pressOffers();
  const PressOffer* first = offerOf(offers, "arrMc.hitAc1");
  ASSERT_TRUE(first);
  EXPECT_TRUE(first->guided);
  // The number matches the frame dragMc shows once the thing is on the finger, which the last
  // check of this test reads as 64 too.
  EXPECT_EQ(first->carries, 64);
  EXPECT_EQ(first->drop, DropVerdict::notYet) << "the laser has not run";

  // Pressed and not released: the thing has to stay on the finger for both carry offers below.
  game.press("arrMc.hitAc1");
  auto carry = script(game, "page11").carryOffer();
  EXPECT_EQ(carry.carried, 64);
  EXPECT_EQ(carry.onto, "arrMc.hitAc3");
  EXPECT_EQ(carry.drop, DropVerdict::notYet);
  EXPECT_EQ(carry.over, std::vector<std::string>{"arrMc.hitAc2"}) << "the scan first";
  EXPECT_FALSE(carry.ontoBounds) << "the bag's zone comes with the guide's next arrow";

  // Only a move, since the scan is a zone to pass over and not a place to let go. The offer is
  // then asked for afresh once the laser has reached its end, as the earlier answer describes the
  // moment before.
  game.move("arrMc.hitAc2");
  game.waitForLabel("lasermc", "end");
  carry = script(game, "page11").carryOffer();
  EXPECT_TRUE(carry.over.empty()) << "scanned once";
  EXPECT_EQ(carry.drop, DropVerdict::welcome);
  EXPECT_TRUE(carry.ontoBounds);
  EXPECT_EQ(carry.guided, "arrMc.hitAc3");
  EXPECT_EQ(game.frame("dragMc"), 64) << "asking changed nothing";
}

TEST(SceneOffers, TheKitchenOffersItsStrokeWhileTheToolIsHeldAndNotBefore) {
  PlayedGame game;
  cooking::test::intoTheKitchen(game);
  // One reference serves the whole test, because each strokeOffer call reads the scene as it is
  // then: empty at first, set while the tool is held, empty again after stirring.
  const shell::SceneScript& kitchen = script(game, "page2");
  EXPECT_FALSE(kitchen.strokeOffer());
  cooking::test::playPot(game);
  // The opening of playBowls, stopped just before its first stir: the tool out onto its rest, the
  // egg in, the tool back in. That puts the stirring tool, frame 102 of dragMc, on the finger.
  cooking::test::carry(game, 14, cooking::test::item(7));
  cooking::test::carry(game, 15, cooking::test::zone(16));
  cooking::test::carry(game, 17, cooking::test::zone(18));
  game.waitForFrame("dragMc", 102);
  const auto stroke = kitchen.strokeOffer();
  ASSERT_TRUE(stroke);
  // These are the two zones stir() moves between, so the stroke offered is the one played below.
  EXPECT_EQ(stroke->from, "dragarr1.arrowhit1");
  EXPECT_EQ(stroke->to, "dragarr1.arrowhit4");
  EXPECT_TRUE(stroke->fromBounds && stroke->toBounds);
  cooking::test::stir(game);
  EXPECT_FALSE(kitchen.strokeOffer()) << "stirred";
}

TEST(SceneOffers, TheFinalScreenOffersToKeepTheDishAndToPlayAgain) {
  PlayedGame game;
  game.toMap();
  game.enter("finalPage");
  game.waitForZoomIn("replayBut");
  game.waitForStill("saveBut");
  const auto offers = script(game, "finalPage").pressOffers();
  const PressOffer* save = offerOf(offers, "saveBut");
  ASSERT_TRUE(save);
  EXPECT_TRUE(save->keeps);
  // Keeping the picture leads to no other scene, while playing again keeps nothing and leads to
  // the title.
  EXPECT_TRUE(save->leaves.empty());
  const PressOffer* replay = offerOf(offers, "replayBut");
  ASSERT_TRUE(replay);
  EXPECT_FALSE(replay->keeps);
  EXPECT_EQ(replay->leaves, std::vector<std::string>{"startpage"});
}

TEST(SceneOffers, AnInterstitialOffersItsCloseControl) {
  PlayedGame game(PlaySetup{.ads = "house"});
  auto& stage = game.game().runtime().stage();
  // Asked before the ad, during it and after it is closed, so an empty answer is checked on both
  // sides of the one that holds.
  EXPECT_FALSE(shell::closerOfWhatCovers(stage)) << "nothing over the game";
  game.waitForScene("startpage");
  game.waitForZoomIn("playbut");
  game.tap("playbut");
  game.waitForVisible("stage.houseAd");
  game.advance(2500);
  const auto close = shell::closerOfWhatCovers(stage);
  ASSERT_TRUE(close);
  EXPECT_EQ(close->path, "stage.houseAd.closeBtn");
  // Taps the offered spot itself and not the control by name, so the ad going away proves that the
  // coordinates land on the close control.
  game.tapAt({close->spots.front().x, close->spots.front().y});
  EXPECT_FALSE(game.exists("stage.houseAd"));
  EXPECT_FALSE(shell::closerOfWhatCovers(stage));
}

}  // namespace
