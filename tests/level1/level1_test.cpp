// Level 1 as a whole, from the map back to the map; and what every scene of it shares.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

#include "tests/level1/level1_player.h"

namespace level1::test {
namespace {

TEST(Level1, PlaysFromTheMapThroughItsFourScenesBackToTheMapWithLevelTwoOpen) {
  PlayedGame game;
  game.toMap();
  EXPECT_EQ(game.frame("iconMc2"), 2) << "locked before";
  game.tap("iconMc1");
  ASSERT_EQ(game.scene(), "page1");
  playShopping(game);
  ASSERT_EQ(game.scene(), "page11");
  playCheckout(game);
  ASSERT_EQ(game.scene(), "page13");
  playGiftMachine(game);
  ASSERT_EQ(game.scene(), "page12");
  playVending(game);
  ASSERT_EQ(game.scene(), "menuPage");
  game.waitForStill("iconMc2");  // the icons fly in
  EXPECT_EQ(game.frame("iconMc1"), 3);
  EXPECT_EQ(game.frame("iconMc2"), 1);
  EXPECT_TRUE(game.object("iconMc2").mouseEnabled);
  game.tap("iconMc2");
  EXPECT_EQ(game.scene(), "page2");
  for (const std::string& line : game.log())
    EXPECT_EQ(line.find("names nothing"), std::string::npos) << line;
}

// The screen's size changes only the pixels: the stage's coordinates, the hit testing and the
// level stay the same.
TEST(Level1, PlaysTheSameOnAScreenOfAnotherShape) {
  PlayedGame game({.screenWidth = 1024, .screenHeight = 768});
  game.toMap();
  game.tap("iconMc1");
  ASSERT_EQ(game.scene(), "page1");
  playShopping(game);
  ASSERT_EQ(game.scene(), "page11");
  playCheckout(game);
  EXPECT_EQ(game.scene(), "page13");
}

// Each scene's menu button; what can first be carried there and the frame that carries it.
struct Leaving {
  const char* scene;
  const char* menuButton;
  const char* firstCarry;
  int carriedFrame;
};

void PrintTo(const Leaving& leaving, std::ostream* out) {
  *out << leaving.scene;
}

class Level1LeavingTest : public ::testing::TestWithParam<Leaving> {};

// Leaving midway by the menu button: the pending steps find the map and do nothing, and the
// scene's handlers are gone.
TEST_P(Level1LeavingTest, ByTheMenuButtonLeavesNothingRunning) {
  const Leaving& leaving = GetParam();
  PlayedGame game;
  game.toMap();
  game.enter(leaving.scene);
  game.waitForZoomIn(leaving.menuButton);  // as soon as it can be pressed
  game.log();
  game.tap(leaving.menuButton);
  ASSERT_EQ(game.scene(), "menuPage");
  game.played();
  game.advance(12000);
  for (const auto& asset : game.played())
    EXPECT_TRUE(asset == "bg1" || asset == "introsud") << asset << " after leaving";
  for (const std::string& line : game.log())
    EXPECT_EQ(line.find("names nothing"), std::string::npos) << line;
  game.press("iconMc1");  // a press on the map reaches no scene handler of level 1
  EXPECT_EQ(game.scene(), "page1");
}

INSTANTIATE_TEST_SUITE_P(Scenes, Level1LeavingTest,
                         ::testing::Values(Leaving{"page1", "menuBut1", nullptr, 0},
                                           Leaving{"page11", "menuBut2", "arrMc.hitAc1", 64},
                                           Leaving{"page13", "menuBut3", "arrMc1.hitBc1", 80},
                                           Leaving{"page12", "menuBut4", "arrMc2.hitCc1", 87}),
                         [](const auto& info) { return std::string(info.param.scene); });

// Leaving while carrying, where a release off target keeps the carry: over the menu button the
// carried thing gives way to the pointer, and no scene change resets the drag cursor; the next
// scene's carries show what they carry, though the cursor was hidden when the child left.
class Level1CarryingLeavingTest : public Level1LeavingTest {};

TEST_P(Level1CarryingLeavingTest, KeepsTheCarryAndTheNextCarriesShow) {
  const Leaving& leaving = GetParam();
  PlayedGame game;
  game.toMap();
  game.enter(leaving.scene);
  game.waitForZoomIn(leaving.menuButton);
  game.waitForButtonMode(leaving.firstCarry);
  game.press(leaving.firstCarry);
  game.move(leaving.menuButton);
  EXPECT_FALSE(game.visible("dragMc"));
  EXPECT_TRUE(game.pointerVisible());
  game.release();
  EXPECT_EQ(game.frame("dragMc"), leaving.carriedFrame) << "still carried";
  game.tap(leaving.menuButton);
  ASSERT_EQ(game.scene(), "menuPage");
  EXPECT_EQ(game.frame("dragMc"), leaving.carriedFrame);

  game.waitForStill("iconMc1");
  game.tap("iconMc1");
  ASSERT_EQ(game.scene(), "page1");
  game.press(purchases[0].product);
  EXPECT_EQ(game.frame("dragMc"), 3);
  EXPECT_TRUE(game.visible("dragMc")) << "the carried product shows";
  EXPECT_FALSE(game.pointerVisible());
}

INSTANTIATE_TEST_SUITE_P(Scenes, Level1CarryingLeavingTest,
                         ::testing::Values(Leaving{"page11", "menuBut2", "arrMc.hitAc1", 64},
                                           Leaving{"page13", "menuBut3", "arrMc1.hitBc1", 80},
                                           Leaving{"page12", "menuBut4", "arrMc2.hitCc1", 87}),
                         [](const auto& info) { return std::string(info.param.scene); });

}  // namespace
}  // namespace level1::test
