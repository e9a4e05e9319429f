// The decorating scene played through the driver as a child plays it: the pieces, the menus and
// their pages, the decorations and the ways out.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/headless_game.h"
#include "runtime/event.h"
#include "tests/decorating/decorating_player.h"

namespace decorating::test {
namespace {

bool played(const std::vector<std::string>& assets, std::string_view asset) {
  return std::find(assets.begin(), assets.end(), asset) != assets.end();
}

TEST(Decorating, TheEntranceBringsTheDishThePanelAndTheButtonsInTurn) {
  PlayedGame game;
  game.toMap();
  game.enter("page3");
  EXPECT_EQ(game.flag("selectNo3"), Value(1.0)) << "reaching level 3 marks it";
  EXPECT_EQ(game.x("bgMc.Model"), 1800);
  EXPECT_EQ(game.object(plate).y, 1000);
  EXPECT_EQ(game.object("subPanel").y, -500);
  EXPECT_EQ(game.object("iconMc").y, -500);
  EXPECT_FALSE(game.visible("showbut"));
  for (int category = 1; category <= 6; ++category)
    EXPECT_EQ(game.label(layer(category)), "end") << "an empty plate";
  // A piece's place shows frame 3 while untouched, 2 while its piece is carried and 1 once it is
  // laid.
  EXPECT_EQ(game.frame(piecePlace(1)), 3);

  game.advance(1250);  // the model from 0.6 s, the dish from 1.2 s
  EXPECT_LT(game.x("bgMc.Model"), 1800);
  EXPECT_LT(game.object(plate).y, 1000);
  EXPECT_EQ(game.object("subPanel").y, -500);
  // 1250 + 450 = 1700 ms: past the panel's start but before the buttons'; the next 400 make 2100.
  // Only the direction of each move is checked, as the slides are still under way.
  game.advance(450);  // the piece panel from 1.6 s
  EXPECT_GT(game.object("subPanel").y, -500);
  EXPECT_FALSE(game.visible("showbut"));
  game.advance(400);  // the buttons at 2.0 s
  EXPECT_TRUE(game.visible("showbut"));
  game.waitForY("subPanel", 51);
  EXPECT_EQ(game.object("iconMc").y, -500) << "the categories wait for both pieces";
}

class DecoratingTest : public ::testing::Test {
 protected:
  // game is built before this body runs, so each test starts with the piece panel down at 51 and
  // nothing laid.
  DecoratingTest() { intoTheDecorating(game); }
  PlayedGame game;
};

TEST_F(DecoratingTest, APieceLetGoBesideItsOutlineComesBackAndBothBringTheCategories) {
  game.press(inPanel(1));
  EXPECT_EQ(game.frame("dragMc"), 184);
  EXPECT_EQ(game.frame(piecePlace(1)), 2) << "its outline shows the way";
  // In the panel, frame 1 is a piece to be taken, 2 one being carried and 3 one already laid.
  EXPECT_EQ(game.frame(inPanel(1)), 2);
  game.moveTo({640, 660});  // on the table, beside the dish
  // Takes what has played so far off the record, so that the "wrong" found below comes from the
  // release.
  game.played();
  game.release();
  EXPECT_TRUE(played(game.played(), "wrong"));
  EXPECT_EQ(game.frame("dragMc"), 1);
  EXPECT_EQ(game.frame(piecePlace(1)), 3);
  EXPECT_EQ(game.frame(inPanel(1)), 1);

  layPiece(game, 1, piecePlace(1));
  EXPECT_EQ(game.frame(piecePlace(1)), 1);
  EXPECT_EQ(game.frame(inPanel(1)), 3);
  EXPECT_EQ(game.flag("countR"), Value(1.0));
  game.advance(1500);
  EXPECT_EQ(game.object("iconMc").y, -500) << "one piece alone brings nothing more";

  layPiece(game, 2, piecePlace(2));
  EXPECT_EQ(game.flag("countR"), Value(2.0));
  game.waitForY("iconMc", 79);
  EXPECT_EQ(game.object("subPanel").y, -500);
}

TEST_F(DecoratingTest, AnOptionAnywhereOnThePlateIsPlacedAndElsewhereNothingIs) {
  layBothPieces(game);
  openCategory(game, 1);
  // Taken before the drag; four pixels inside the corner is far from the middle, so the whole
  // bounds must accept the drop.
  const auto bounds = *game.object(plate).bounds;
  game.press(option(1, 1));
  EXPECT_EQ(game.frame("dragMc"), 28);
  game.moveTo({bounds.left + 4, bounds.top + 4});  // the plate's corner
  game.release();
  EXPECT_EQ(game.frame(layer(1)), 1);

  game.played();
  decorate(game, 1, 2, "menuBut6");
  EXPECT_TRUE(played(game.played(), "wrong"));
  EXPECT_EQ(game.frame(layer(1)), 1) << "nothing placed";
  EXPECT_EQ(game.frame("dragMc"), 1);
}

TEST_F(DecoratingTest, ANewOptionTakesTheCategorysPlaceAndClearTakesOnlyTheShownCategory) {
  layBothPieces(game);
  openCategory(game, 1);
  // Two options share a page, so option 4 lies on page (4 - 1) / 2 = 1 and option 2 on page 0:
  // decorate() pages forward here and back below. The layer's frame is the option's number.
  decorate(game, 1, 4);
  EXPECT_EQ(game.frame(layer(1)), 4);
  decorate(game, 1, 2);
  EXPECT_EQ(game.frame(layer(1)), 2) << "one option a category";
  closeCategory(game);
  openCategory(game, 6);
  decorate(game, 6, 5);
  EXPECT_EQ(game.frame(layer(6)), 5);
  EXPECT_EQ(game.frame(layer(1)), 2) << "the categories stack";
  closeCategory(game);
  openCategory(game, 1);
  // Clear acts on the open category, 1, and must leave the layer of category 6 alone.
  game.tap("subiconMc.clrbtn");
  EXPECT_EQ(game.label(layer(1)), "end");
  EXPECT_EQ(game.frame(layer(6)), 5);
}

TEST_F(DecoratingTest, APageButtonPressedWhileTheStripSlidesDoesNothing) {
  layBothPieces(game);
  game.tap("iconMc.Nooo1");
  // 300 ms in, the strip is between its stops at -62 and -582; had the second tap counted, it
  // would not come to rest at -582.
  game.advance(300);
  game.tap("iconMc.booo1");  // live already, but the strip is between its stops
  game.waitForStill("iconMc.Mk1");
  EXPECT_EQ(game.x("iconMc.Mk1"), -582);
  EXPECT_FALSE(game.buttonMode("iconMc.Nooo1"));
  EXPECT_EQ(game.frame("iconMc.Nooo1"), 2);

  openCategory(game, 4);
  EXPECT_EQ(game.x(strip(4)), 529);
  EXPECT_FALSE(game.buttonMode("subiconMc.bo4")) << "on the first page only the next button";
  game.tap("subiconMc.No4");
  game.advance(300);
  game.tap("subiconMc.No4");
  game.waitForStill(strip(4));
  // The stops of strip 4 are 529, 13 and -499, so a second page counted from the tap in mid-slide
  // would have ended at -499.
  EXPECT_EQ(game.x(strip(4)), 13) << "one page, not two";
  EXPECT_TRUE(game.buttonMode("subiconMc.bo4"));
  game.tap("subiconMc.No4");
  game.tap("subiconMc.bo4");  // at the same moment: the slide has begun, though not yet moved
  game.waitForStill(strip(4));
  EXPECT_EQ(game.x(strip(4)), -499);
  EXPECT_TRUE(game.buttonMode("subiconMc.bo4"));
  EXPECT_FALSE(game.buttonMode("subiconMc.No4")) << "on the last page only the previous button";
  EXPECT_EQ(game.frame("subiconMc.No4"), 2);
  page(game, 4, false);
  page(game, 4, false);
  EXPECT_EQ(game.x(strip(4)), 529);
}

TEST_F(DecoratingTest, ACategoryReopenedKeepsItsPageUnlessAnotherWasOpenedBetween) {
  layBothPieces(game);
  openCategory(game, 3);
  game.waitForVisible("iconMc", false);
  EXPECT_EQ(game.object("iconMc").y, 79) << "flown out, and put back in its place";
  page(game, 3, true);
  // The middle stop of strip 3. The checks below compare with it, so the test ends here if paging
  // failed.
  ASSERT_EQ(game.x(strip(3)), 7);
  closeCategory(game);
  openCategory(game, 3);
  EXPECT_EQ(game.x(strip(3)), 7);
  EXPECT_TRUE(game.buttonMode("subiconMc.bo3"));
  closeCategory(game);
  // Opening category 5 is what resets category 3: closing and reopening 3 alone kept it at 7.
  openCategory(game, 5);
  closeCategory(game);
  openCategory(game, 3);
  EXPECT_EQ(game.x(strip(3)), 529) << "shown afresh";
  EXPECT_FALSE(game.buttonMode("subiconMc.bo3"));
  EXPECT_EQ(game.frame("subiconMc.bo3"), 2);
}

TEST_F(DecoratingTest, TheShowButtonTakesEvenTheBareDishToTheFinalScreen) {
  game.waitForZoomIn("showbut");
  game.tap("showbut");
  EXPECT_EQ(game.scene(), "finalPage");
  EXPECT_TRUE(game.exists(plate)) << "the dish stays on";
  for (int category = 1; category <= 6; ++category)
    EXPECT_EQ(game.label(layer(category)), "end");
  // The stage belongs to the runtime and outlives the scene, so a drag listener left on it would
  // still hear presses on the final screen.
  const auto& stage = game.game().runtime().stage();
  EXPECT_FALSE(stage.hasEventListener(rt::events::press, "downfun2"));
  EXPECT_FALSE(stage.hasEventListener(rt::events::release, "upfun2"));
}

TEST(Decorating, LeavingByTheMenuButtonShowsAllThreeLevelsDone) {
  PlayedGame game;
  game.toMap();
  game.enter("page3");
  // Reaching page3 already marked level 3, as the first test checks, so no dish has to be finished
  // for this.
  game.waitForZoomIn("menuBut6");
  game.tap("menuBut6");
  EXPECT_EQ(game.scene(), "menuPage");
  game.waitForStill("iconMc3");
  for (const char* icon : {"iconMc1", "iconMc2", "iconMc3"})
    EXPECT_EQ(game.frame(icon), 3) << icon;
}

}  // namespace
}  // namespace decorating::test
