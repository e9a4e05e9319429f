// Buttons as the player meets them: hovering enlarges them a little (the mute buttons twice as
// much), leaving gives them back exactly their own scale; option buttons click instead.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "runtime/event.h"
#include "shell/toolkit/button_setup.h"
#include "shell/toolkit/clip_setups.h"
#include "shell/toolkit/hover_enlargement.h"
#include "shell/toolkit/scene_label.h"
#include "toolkit_fixture.h"

namespace shell::testing {
namespace {

// A button, its own scale, and how much a hover adds to it.
struct HoverCase {
  const char* button;
  double ownX;
  double ownY;
  double added;
};

void PrintTo(const HoverCase& c, std::ostream* out) {
  *out << c.button << " at " << c.ownX << " × " << c.ownY;
}

class HoverTest : public ToolkitTest, public ::testing::WithParamInterface<HoverCase> {
 protected:
  void SetUp() override {
    start(SceneLabel::page2);
    for (const char* name : {"snd_mc", "snd_mc1", "nextBut", "menuBut5"})
      kit->buttons().apply(*at(name));
  }
  // Where the button stands on the stage.
  rt::Point on(const char* name) { return {at(name)->x(), at(name)->y()}; }
  void away() { pointer().moveTo({600, 450}); }
};

TEST_P(HoverTest, EnlargesWhileOverAndGivesBackTheOwnScaleExactly) {
  const HoverCase& c = GetParam();
  auto button = at(c.button);
  button->setScaleX(c.ownX);
  button->setScaleY(c.ownY);
  away();

  pointer().moveTo(on(c.button));
  EXPECT_EQ(rollSounds, 1);
  EXPECT_EQ(kit->hover().overMc(), button);
  EXPECT_DOUBLE_EQ(button->drawnScaleX(), c.ownX + c.added);
  EXPECT_DOUBLE_EQ(button->drawnScaleY(), c.ownY + c.added);
  EXPECT_EQ(button->scaleX(), c.ownX) << "its own scale is left alone";

  away();
  EXPECT_EQ(button->drawnScaleX(), c.ownX);  // bit for bit
  EXPECT_EQ(button->drawnScaleY(), c.ownY);
  EXPECT_FALSE(kit->hover().overMc());
  EXPECT_FALSE(runtime.stage().hasEventListener(rt::events::pointerOut, "outFun"));
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, HoverTest,
    ::testing::Values(HoverCase{"snd_mc", 1.25, 1.25, 0.06}, HoverCase{"snd_mc1", 0.7, 1.1, 0.06},
                      HoverCase{"nextBut", 1.25, 0.7, 0.03}, HoverCase{"menuBut5", 0.1, 3.3, 0.03},
                      // Scales where adding and taking off 0.03 (or
                      // twice) does not come back to the same double.
                      HoverCase{"snd_mc", 1.95, 0.08, 0.06}, HoverCase{"nextBut", 0.3, 0.45, 0.03}),
    [](const auto& info) {
      return std::string(info.param.button) + "_" + std::to_string(info.index);
    });

using ButtonTest = HoverTest;

TEST_F(ButtonTest, RepeatedHoversNeverAddUp) {
  auto button = at("nextBut");
  kit->buttons().apply(*button);  // set up twice: one listener still
  for (int i = 0; i < 5; ++i) {
    away();
    pointer().moveTo(on("nextBut"));
  }
  EXPECT_DOUBLE_EQ(button->drawnScaleX(), 1.03);
  away();
  EXPECT_EQ(button->drawnScaleX(), 1);
  EXPECT_EQ(rollSounds, 5);
}

TEST_F(ButtonTest, FromOneButtonToAnotherOnlyTheNewOneIsEnlarged) {
  away();
  pointer().moveTo(on("snd_mc"));
  pointer().moveTo(on("snd_mc1"));
  EXPECT_EQ(at("snd_mc")->drawnScaleX(), 1);
  EXPECT_DOUBLE_EQ(at("snd_mc1")->drawnScaleX(), 1.06);
}

TEST_F(ButtonTest, ClearingGivesTheScaleBackAndForgetsTheObject) {
  away();
  pointer().moveTo(on("nextBut"));
  kit->clearHover();
  EXPECT_EQ(at("nextBut")->drawnScaleX(), 1);
  EXPECT_FALSE(kit->hover().overMc());
  EXPECT_FALSE(runtime.stage().hasEventListener(rt::events::pointerOut, "outFun"));
}

TEST_F(ButtonTest, AButtonTakesThePointerForItsChildrenAndShowsTheHand) {
  auto button = at("nextBut");
  EXPECT_TRUE(ButtonSetup::isLive(*button));
  EXPECT_FALSE(button->asContainer()->mouseChildren());
  pointer().moveTo(on("nextBut"));
  EXPECT_EQ(pointer().over(), button);
  EXPECT_EQ(pointer().cursor(), rt::Cursor::Hand);

  ButtonSetup::useOnce(*button);
  EXPECT_FALSE(ButtonSetup::isLive(*button));
  EXPECT_EQ(pointer().cursor(), rt::Cursor::Arrow);
}

// A page button on its last page: there, but neither enlarged nor live, until set up again.
TEST_F(ButtonTest, AnInactiveButtonLosesItsHoverAndItsHandAndCanBeLiveAgain) {
  auto button = at("nextBut");
  away();
  pointer().moveTo(on("nextBut"));
  kit->buttons().applyInactive(*button);
  EXPECT_EQ(button->drawnScaleX(), 1) << "the enlargement it had goes at once";
  EXPECT_FALSE(ButtonSetup::isLive(*button));
  EXPECT_FALSE(button->asContainer()->mouseChildren());
  away();
  pointer().moveTo(on("nextBut"));
  EXPECT_EQ(button->drawnScaleX(), 1);
  EXPECT_EQ(pointer().cursor(), rt::Cursor::Arrow);

  kit->buttons().apply(*button);
  away();
  pointer().moveTo(on("nextBut"));
  EXPECT_DOUBLE_EQ(button->drawnScaleX(), 1.03);
  EXPECT_TRUE(ButtonSetup::isLive(*button));
}

TEST_F(ButtonTest, AnEnlargedButtonThatLeavesWithItsSceneIsNoTrouble) {
  away();
  pointer().moveTo(on("menuBut5"));
  enter(SceneLabel::page3);  // menuBut5 is gone
  EXPECT_FALSE(kit->hover().overMc());
  away();
  pointer().moveTo(on("nextBut"));
  EXPECT_DOUBLE_EQ(at("nextBut")->drawnScaleX(), 1.03);
}

// A zoom sets the scale on every frame it runs, whatever the hover added meanwhile.
TEST_F(ButtonTest, AHoverDuringAZoomLeavesTheOwnScaleWhenThePointerLeaves) {
  using namespace std::chrono_literals;
  auto button = at("nextBut");
  away();
  for (const bool leaveBeforeTheEnd : {false, true}) {
    SCOPED_TRACE(leaveBeforeTheEnd);
    kit->motion().zoomIn(button, 1);
    runtime.advance(300ms);
    pointer().moveTo(on("nextBut"));
    EXPECT_GT(button->drawnScaleX(), button->scaleX());
    runtime.advance(leaveBeforeTheEnd ? 200ms : 1s);
    away();
    runtime.advance(1s);
    EXPECT_EQ(button->drawnScaleX(), 1);
    EXPECT_EQ(button->drawnScaleY(), 1);
  }
}

}  // namespace
}  // namespace shell::testing
