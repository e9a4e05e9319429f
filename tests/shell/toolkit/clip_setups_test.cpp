// The set-ups that clips give themselves on their first frames: option buttons that click,
// baskets whose contents start hidden, labels that fill in their text, panels whose next
// button comes alive where it is placed.
#include "shell/toolkit/clip_setups.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "runtime/debug_log.h"
#include "runtime/text_field.h"
#include "shell/toolkit/button_setup.h"
#include "shell/toolkit/scene_label.h"
#include "toolkit_fixture.h"

namespace shell::testing {
namespace {

// Adds to the toolkit's library the symbols that the set-ups are bound to. Each test binds first
// and creates its clip afterwards, since a set-up runs as the new clip enters the frame it is
// bound to.
class ClipSetupsTest : public ToolkitTest {
 protected:
  ClipSetupsTest() {
    library.add("Options", rt::Timeline{1,
                                        {},
                                        {},
                                        {{"opt1", "Button", 1, 1, {.x = 200, .y = 300}, {}},
                                         {"opt2", "Button", 1, 1, {.x = 300, .y = 300}, {}}}});
    std::vector<rt::Instance> things;
    // Thirteen things, one more than the set-up hides, so that the end of its count can be tested
    // as well as its start.
    for (int i = 1; i <= 13; ++i)
      things.push_back({"things" + std::to_string(i), "Dot", 1, 1, {}, {}});
    things.push_back({"basket", "Square", 1, 1, {}, {}});
    library.add("Basket", rt::Timeline{1, {}, {}, things});
    // The placeholder text differs from anything the lookup returns, so a label that was never
    // filled would be noticed.
    library.add("Words", rt::TextArt{.text = "?"});
    library.add("Label", rt::Timeline{1, {}, {}, {{"txt", "Words", 1, 1, {}, {}}}});
    // Has a child but none called txt, for the label that cannot be filled.
    library.add("Blank", rt::Timeline{1, {}, {}, {{"face", "Dot", 1, 1, {}, {}}}});
    // The panel plays through to frame 3 and stops there. Its next button exists on that frame
    // alone, so a set-up that looked for it on frame 1 would find nothing.
    library.add("Panel", rt::Timeline{3,
                                      {},
                                      {3},
                                      {{"panel", "Square", 1, 3, {}, {}},
                                       {"next", "Button", 3, 3, {.x = 20, .y = 20}, {}}}});
  }
};

TEST_F(ClipSetupsTest, OptionButtonsClickOnRollOverInsteadOfGrowing) {
  int clicks = 0;
  ASSERT_TRUE(bindOptionButtons(library, "Options", {"opt1", "opt2"}, [&] { ++clicks; }));
  start(SceneLabel::page3);
  auto group = library.createClip("Options", root.get());
  auto opt1 = group->find("opt1");

  EXPECT_TRUE(opt1->buttonMode());
  EXPECT_FALSE(opt1->asContainer()->mouseChildren());
  // The options stand at x 200 and 300, and a Button placed there is met by each move in turn: one
  // roll-over for opt1 and one for opt2 make the two clicks.
  pointer().moveTo({200, 300});
  pointer().moveTo({300, 300});
  EXPECT_EQ(clicks, 2);
  // rollSounds counts the roll-over sound of the ordinary buttons. It stays at 0 because the
  // callback given to the binding is run in its place.
  EXPECT_EQ(rollSounds, 0);
  EXPECT_EQ(opt1->scaleX(), 1);
  EXPECT_EQ(pointer().cursor(), rt::Cursor::Hand);
}

TEST_F(ClipSetupsTest, AMissingOptionIsLoggedAndTheOthersAreSetUp) {
  // opt9 is named first on purpose: a set-up that gave up at the first missing child would never
  // reach opt2. The click callback is left empty, as nothing is rolled over here.
  ASSERT_TRUE(bindOptionButtons(library, "Options", {"opt9", "opt2"}, {}));
  start(SceneLabel::page3);
  rt::LogCapture log;
  auto group = library.createClip("Options", root.get());
  EXPECT_TRUE(log.contains("opt9"));
  EXPECT_TRUE(group->find("opt2")->buttonMode());
}

TEST_F(ClipSetupsTest, HiddenChildrenStartHiddenUpToTheirCount) {
  ASSERT_TRUE(bindHiddenChildren(library, "Basket"));
  start(SceneLabel::page1);
  auto basket = library.createClip("Basket", root.get());
  // The things are hidden by name and number, from 1 to 12. The thirteenth and the child called
  // basket must stay as they were.
  for (int i = 1; i <= 12; ++i) {
    EXPECT_FALSE(basket->childByName("things" + std::to_string(i))->visible()) << i;
  }
  EXPECT_TRUE(basket->childByName("things13")->visible());
  EXPECT_TRUE(basket->childByName("basket")->visible());
}

TEST_F(ClipSetupsTest, LocalizedLabelsFillTheirTextFromTheLookup) {
  // The lookup returns its key inside the text, so the check shows both that it was asked for
  // playAgain and that its answer reached the field.
  ASSERT_TRUE(bindLocalizedLabel(library, "Label", "playAgain", [](std::string_view key) {
    return "text of " + std::string(key);
  }));
  start(SceneLabel::finalPage);
  auto label = library.createClip("Label", root.get());
  // The cast is unchecked and rests on the Label symbol above, whose txt is placed from a TextArt.
  EXPECT_EQ(static_cast<rt::TextField&>(*label->childByName("txt")).text(), "text of playAgain");
}

TEST_F(ClipSetupsTest, ALabelWithoutItsTextFieldIsLogged) {
  // The binding itself succeeds, because the symbol exists. That the child is missing comes out
  // only when a clip is created.
  ASSERT_TRUE(bindLocalizedLabel(library, "Blank", "k", {}));
  start(SceneLabel::finalPage);
  rt::LogCapture log;
  library.createClip("Blank", root.get());
  EXPECT_TRUE(log.contains("txt"));
}

TEST_F(ClipSetupsTest, SetUpsOfUnknownSymbolsAreRefused) {
  rt::LogCapture log;
  EXPECT_FALSE(bindHiddenChildren(library, "NoBasket"));
  EXPECT_FALSE(bindOptionButtons(library, "NoOptions", {}, {}));
  EXPECT_FALSE(bindLocalizedLabel(library, "NoLabel", "k", {}));
  // One line for each refused binding, so none of them fails silently or reports twice.
  EXPECT_EQ(log.lines().size(), 3u);
}

TEST_F(ClipSetupsTest, APanelsNextButtonComesAliveOnTheFrameWhereItIsPlaced) {
  start(SceneLabel::page11);
  ASSERT_TRUE(kit->buttons().bindPanel(library, "Panel", 3, "next"));
  auto panel = library.createClip("Panel", root.get());
  panel->setX(600);
  panel->setY(500);
  // Time for the panel to play from frame 1 to its rest on frame 3, where the button is placed and
  // its set-up can run.
  runtime.advance(std::chrono::milliseconds(100));
  ASSERT_EQ(panel->currentFrame(), 3);
  auto next = panel->find("next");
  EXPECT_TRUE(ButtonSetup::isLive(*next));
  EXPECT_FALSE(next->asContainer()->mouseChildren());
  // The panel stands at 600, 500 and the button at 20, 20 within it, so its middle on the stage is
  // 620, 520.
  pointer().moveTo({620, 520});
  EXPECT_EQ(rollSounds, 1);
  // An ordinary button grows by 0.03 on its resting scale of 1, unlike the option buttons, which
  // keep their size.
  EXPECT_DOUBLE_EQ(next->drawnScaleX(), 1.03);
}

}  // namespace
}  // namespace shell::testing
