// The drag cursor as the player meets it: a carry shows the item under the hidden pointer,
// every drop parks the empty cursor and brings the pointer back, and over the controls the
// carried item gives way to the pointer.
#include "shell/toolkit/drag_cursor.h"

#include <gtest/gtest.h>

#include <string>

#include "runtime/debug_log.h"
#include "shell/toolkit/scene_label.h"
#include "toolkit_fixture.h"

namespace shell::testing {
namespace {

class DragCursorTest : public ToolkitTest {
 protected:
  void moveTo(double x, double y) { pointer().moveTo({x, y}); }
};

TEST_F(DragCursorTest, CarryShowsTheItemHidesThePointerAndDragsCentredOnIt) {
  start(SceneLabel::page3);
  // The pointer is placed before the carry, because the cursor takes its position at the moment it
  // is picked up and not only on the next move.
  moveTo(400, 300);
  kit->cursor().carry(30);
  EXPECT_EQ(dragMc().currentFrame(), 30);
  EXPECT_FALSE(pointer().visible());
  // The very same object is compared, not just one that looks like it.
  EXPECT_EQ(pointer().dragged().get(), &dragMc());
  EXPECT_EQ(dragMc().x(), 400);
  EXPECT_EQ(dragMc().y(), 300);
  moveTo(420, 310);
  EXPECT_EQ(dragMc().x(), 420);
  EXPECT_EQ(dragMc().y(), 310);
  EXPECT_FALSE(kit->cursor().over("nextBut"));
}

TEST_F(DragCursorTest, TheCarryOfFrame102KeepsThePointerShown) {
  start(SceneLabel::page2);
  // The item is dragged like any other; the one difference is that the pointer is not hidden.
  kit->cursor().carry(DragCursor::pointerShownCarry);
  EXPECT_EQ(dragMc().currentFrame(), 102);
  EXPECT_TRUE(pointer().visible());
  EXPECT_EQ(pointer().dragged().get(), &dragMc());
}

TEST_F(DragCursorTest, ACarryShowsTheCursorThatACarryOverTheControlsHid) {
  start(SceneLabel::page11);
  moveTo(400, 400);
  kit->cursor().carry(70);
  moveTo(1232, 58);  // over a mute button, the carried item gives way
  ASSERT_FALSE(dragMc().visible());
  // In page1 no move would show the cursor again, so the item hidden in page11 would stay unseen
  // if the carry itself did not show it.
  enter(SceneLabel::page1);  // left that way, into a scene where nothing gives way
  kit->cursor().carry(5);
  EXPECT_TRUE(dragMc().visible());
  EXPECT_FALSE(pointer().visible());
}

TEST_F(DragCursorTest, ACarryOfAFrameTheCursorLacksIsLoggedAndChangesNothing) {
  start(SceneLabel::page2);
  rt::LogCapture log;
  kit->cursor().carry(400);
  // Frame 1 exists but means an empty cursor, so it cannot be carried and is refused like frame
  // 400, with a line of its own.
  kit->cursor().carry(1);
  EXPECT_EQ(log.lines().size(), 2u);
  EXPECT_EQ(dragMc().currentFrame(), 1);
  EXPECT_TRUE(pointer().visible());
  EXPECT_FALSE(pointer().dragged());
}

TEST_F(DragCursorTest, ASwitchChangesOnlyWhatIsCarried) {
  start(SceneLabel::page2);
  // With frame 1 showing, the switch must neither start a drag nor hide the pointer, which is the
  // work of a carry.
  kit->cursor().switchTo(30);
  EXPECT_EQ(dragMc().currentFrame(), 1) << "nothing carried, nothing to switch";
  EXPECT_TRUE(pointer().visible());
  moveTo(400, 300);
  kit->cursor().carry(30);
  rt::LogCapture log;
  // A refused switch logs one line and leaves the item on the finger, so the switch to 31 that
  // follows still finds something to change.
  kit->cursor().switchTo(400);
  EXPECT_EQ(log.lines().size(), 1u);
  kit->cursor().switchTo(31);
  EXPECT_EQ(dragMc().currentFrame(), 31);
  EXPECT_EQ(pointer().dragged().get(), &dragMc()) << "still on the finger";
  EXPECT_FALSE(pointer().visible());
}

// What the cursor looked like when its frame-1 rule ran: the first step of every drop.
struct AtFrameOne {
  bool dragged = false;
  bool pointerVisible = true;
  double x = 0;
};

// Runs the drop once for each Park: x is where the cursor is laid aside, and beforeStop says
// whether it is put there before the drag ends or after. The outcome has to be the same both ways.
class DropTest : public DragCursorTest, public ::testing::WithParamInterface<Park> {};

TEST_P(DropTest, EmptiesTheCursorFirstThenParksItAndShowsThePointer) {
  const Park park = GetParam();
  std::vector<AtFrameOne> seen;
  // Bound before start, since the root and its cursor are built there. It runs beside the kit's
  // own frame-1 action, as the count of water stops below still rises.
  library.bindFrameAction("DragCursor", 1, [&](rt::Clip& cursor) {
    seen.push_back({pointer().dragged().get() == &cursor, pointer().visible(), cursor.x()});
  });
  start(SceneLabel::page2);
  moveTo(500, 260);
  kit->cursor().carry(40);
  seen.clear();  // the cursor's own first entry, when the root was built
  const int stopsBefore = waterStops;

  kit->cursor().drop(park);
  // Frame 1 was entered once, while the cursor was still dragged, at x 500 and with the pointer
  // hidden. A drop that parked or let go before emptying the cursor would fail here.
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_TRUE(seen[0].dragged);
  EXPECT_FALSE(seen[0].pointerVisible);
  EXPECT_EQ(seen[0].x, 500);
  EXPECT_EQ(waterStops, stopsBefore + 1);

  EXPECT_EQ(dragMc().currentFrame(), 1);
  EXPECT_FALSE(pointer().dragged());
  EXPECT_EQ(dragMc().x(), park.x);
  EXPECT_EQ(dragMc().y(), 260);  // where the pointer was
  EXPECT_TRUE(pointer().visible());
  // Moves the pointer once more to show that the drag has really ended and the parked cursor does
  // not follow.
  moveTo(10, 10);
  EXPECT_EQ(dragMc().x(), park.x);
}

// Two of the parks share x 2700 and differ only in beforeStop, so the name generator adds a suffix
// for it: GoogleTest requires the names within a suite to be unique.
INSTANTIATE_TEST_SUITE_P(EachPark, DropTest,
                         ::testing::Values(Park{1900, false}, Park{1800, false}, Park{2700, true},
                                           Park{2700, false}),
                         [](const auto& info) {
                           return std::to_string(static_cast<int>(info.param.x)) +
                                  (info.param.beforeStop ? "_parkedBeforeTheDragStops" : "");
                         });

TEST_F(DragCursorTest, AFailedDropThatOnlyEmptiesTheCursorStillStopsTheWater) {
  start(SceneLabel::page2);
  kit->cursor().carry(95);
  const int stopsBefore = waterStops;
  // The cursor is sent to frame 1 directly, without drop, so the water is stopped by entering that
  // frame and not by the drop call.
  dragMc().gotoAndStop(1);
  EXPECT_EQ(waterStops, stopsBefore + 1);
}

TEST_F(DragCursorTest, TheProbeTestsBoxesWhateverTheirVisibility) {
  start(SceneLabel::page2);
  moveTo(100, 600);
  kit->cursor().carry(95);
  // Both the button and the cursor are hidden, yet over still finds them touching. It goes by
  // their boxes, so it also works while the carried item has given way. A name that finds nothing
  // counts as not over.
  at("menuBut5")->setVisible(false);
  dragMc().setVisible(false);
  EXPECT_TRUE(kit->cursor().over("menuBut5"));
  EXPECT_FALSE(kit->cursor().over("moregames1"));
  EXPECT_FALSE(kit->cursor().over("noSuchThing"));
}

// mmove_Fun ---------------------------------------------------------------------------------

TEST_F(DragCursorTest, OverASceneControlTheCursorGivesWayToThePointer) {
  start(SceneLabel::page2);
  moveTo(400, 400);
  kit->cursor().carry(95);
  // The pointer comes back in the same move that hides the item, and the next move away swaps them
  // again, so one of the two is seen at any time.
  moveTo(110, 590);  // the probe on menuBut5
  EXPECT_FALSE(dragMc().visible());
  EXPECT_TRUE(pointer().visible());
  moveTo(400, 400);
  EXPECT_TRUE(dragMc().visible());
  EXPECT_FALSE(pointer().visible());
}

TEST_F(DragCursorTest, OverAMuteButtonTheCursorGivesWayInEveryCarryingScene) {
  for (std::string_view scene : {"page11", "page12", "page13", "page2"}) {
    SCOPED_TRACE(scene);
    // root is null on the first pass only, so the game is started once and the later scenes are
    // entered in the same run.
    if (!root) start(scene);
    enter(scene);
    moveTo(400, 400);
    kit->cursor().carry(70);
    // Shown at the start of each pass, so that a cursor found hidden below was hidden by the move
    // over the button.
    dragMc().setVisible(true);
    moveTo(1232, 58);
    EXPECT_FALSE(dragMc().visible());
    EXPECT_TRUE(pointer().visible());
    // Empties the cursor, so the next scene is entered with nothing carried.
    kit->cursor().drop({});
  }
}

TEST_F(DragCursorTest, ThePointerShownCarryStaysHiddenAwayFromTheControls) {
  start(SceneLabel::page2);
  moveTo(400, 400);
  kit->cursor().carry(DragCursor::pointerShownCarry);
  // Hidden by hand, so that a move which showed it again would be noticed. An ordinary carry such
  // as 95 is shown again once it leaves the controls; the carry of 102 is not.
  dragMc().setVisible(false);
  moveTo(420, 400);
  EXPECT_FALSE(dragMc().visible());
  EXPECT_TRUE(pointer().visible());
}

TEST_F(DragCursorTest, TheEmptyCursorIsLeftAloneAwayFromTheControls) {
  start(SceneLabel::page2);
  // Nothing is carried here, so a move has no item to bring back and leaves the cursor as it finds
  // it.
  dragMc().setVisible(false);
  moveTo(400, 400);
  EXPECT_FALSE(dragMc().visible());
  EXPECT_TRUE(pointer().visible());
}

TEST_F(DragCursorTest, WhereNothingGivesWayMovesChangeNothing) {
  start(SceneLabel::page1);
  moveTo(400, 400);
  kit->cursor().carry(5);
  moveTo(1148, 58);  // the probe on snd_mc
  EXPECT_TRUE(dragMc().visible());
  EXPECT_FALSE(pointer().visible());
  // The second half checks the other direction: in this scene a move does not hide a shown cursor
  // over a control, nor show a hidden one away from it.
  dragMc().setVisible(false);
  moveTo(400, 400);
  EXPECT_FALSE(dragMc().visible());
}

}  // namespace
}  // namespace shell::testing
