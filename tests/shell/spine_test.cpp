// The spine as a child plays it, on the game's own art: the boot hands over to the title, the
// title plays its entrance, play leads to the map, whose icons open as levels are played.
#include <gtest/gtest.h>

#include <chrono>

#include "runtime/art/art_loader.h"
#include "runtime/clip.h"
#include "runtime/render/svg_pictures.h"
#include "runtime/runtime.h"
#include "runtime/sound/recording_sound.h"
#include "runtime/symbol.h"
#include "shell/game_shell.h"

namespace shell {
namespace {

using namespace std::chrono_literals;

const std::filesystem::path assets = BRISOLDE_ASSETS_DIR;

class SpineTest : public ::testing::Test {
 protected:
  // The art fills the library first, then the shell binds its actions to it, and only then is the
  // root built. The first frame's actions are run by hand at the very end, once the root is on the
  // stage and attached, because they start the boot.
  SpineTest() {
    const auto loaded = rt::loadArt(assets / "art", pictures, library);
    EXPECT_TRUE(loaded.ok) << (loaded.problems.empty() ? "" : loaded.problems.front());
    shell.bind(library);
    root = std::dynamic_pointer_cast<rt::Clip>(rt::Symbol::build(library.find("root")));
    runtime.stage().setRoot(root);
    shell.attach(root, library);
    root->runFirstFrameActions();
  }

  std::string scene() const { return std::string(root->currentLabel()); }
  std::shared_ptr<rt::DisplayObject> find(std::string_view path) const { return root->find(path); }
  rt::Clip& clip(std::string_view path) const { return *find(path)->asClip(); }
  // A tap as a finger makes it: on the object's middle, down and up.
  void tap(std::string_view path) {
    // The box is read once, before the pointer moves, so a button that grows under the pointer
    // does not shift the point that is tapped. Press and release follow with no time between them.
    const auto box = find(path)->bounds();
    runtime.pointer().moveTo(box->centre());
    runtime.pointer().press();
    runtime.pointer().release();
  }
  void tapAt(rt::Point point) {
    runtime.pointer().moveTo(point);
    runtime.pointer().press();
    runtime.pointer().release();
  }
  // Through the boot and the title's entrance, onto the level map.
  void toMap() {
    // This is a point on the runtime's clock and not a delay, so toMap belongs at the start of a
    // test, before the clock has run past the boot.
    runtime.runUntil(rt::TimePoint(5000ms));
    // Two seconds are enough for the play button, which shows 1.6 s after the title is entered.
    runtime.advance(2s);
    tap("playbut");
    // A failed ASSERT in a helper leaves the helper only; the test that called toMap goes on.
    ASSERT_EQ(scene(), "menuPage");
    runtime.advance(1500ms);
  }

  // Declared in the order of need: pictures and library are filled by the constructor's body,
  // while shell already takes runtime and sound when it is constructed.
  rt::Runtime runtime;
  rt::SvgPictures pictures{assets / "art"};
  rt::RecordingSound sound{runtime.clock(), assets / "sounds"};
  GameShell shell{runtime, sound};
  rt::Library library;
  std::shared_ptr<rt::Clip> root;
};

TEST_F(SpineTest, TheTitleComesFiveSecondsAfterBootAndPlaysItsEntrance) {
  // One millisecond short of the boot's end the root must still be on frame 1, which pins the
  // change to 5000 ms exactly.
  runtime.runUntil(rt::TimePoint(4999ms));
  EXPECT_EQ(root->currentFrame(), 1);
  runtime.runUntil(rt::TimePoint(5000ms));
  EXPECT_EQ(scene(), "startpage");
  EXPECT_FALSE(find("playbut")->visible());
  EXPECT_EQ(find("Mod")->x(), 1700);

  // The steps add up from the title's entry: 1599 ms is just too early, 1 ms more makes 1.6 s, 300
  // ms more makes 1.9 s, and the last second lets the moving pieces reach their places.
  runtime.advance(1599ms);
  EXPECT_FALSE(find("playbut")->visible());
  runtime.advance(1ms);
  EXPECT_TRUE(find("playbut")->visible()) << "the play button from 1.6 s after entry";
  EXPECT_FALSE(find("moregames")->visible());
  runtime.advance(300ms);
  EXPECT_TRUE(find("moregames")->visible()) << "the more-games button from 1.9 s";
  runtime.advance(1s);
  EXPECT_EQ(find("Mod")->x(), 1302);
  EXPECT_EQ(find("tableMcc")->y(), 417);
  EXPECT_EQ(find("plateMcc")->y(), 141);
}

TEST_F(SpineTest, PlayBeforeTheLastStepLeavesThatStepDoingNothing) {
  runtime.runUntil(rt::TimePoint(6800ms));  // the button zooms in from 6.6 s; funV5 is due at 6.9 s
  ASSERT_TRUE(find("playbut")->visible());
  tap("playbut");
  EXPECT_EQ(scene(), "menuPage");
  // Sounds made up to and including the tap are taken out here, so the loop below judges only
  // those of the next 400 ms, which run to 7.2 s and so past the step's due time.
  sound.takeEvents();
  runtime.advance(400ms);  // funV5 was due meanwhile
  for (const auto& event : sound.takeEvents())
    EXPECT_NE(event.asset, "dreeupsud1");
}

TEST_F(SpineTest, TheMapOpensTheLevelsAsTheyArePlayed) {
  struct Progress {
    int selectNo1, selectNo2, selectNo3;
    int frames[3];
    bool pressable[3];
  };
  // Frame 1 is an open level, 2 a locked one and 3 a played one. In the second row level 1 has
  // been played, so its icon shows 3 and still takes a press, level 2 has opened on frame 1, and
  // level 3 stays on 2 and takes none.
  const Progress table[] = {{0, 0, 0, {1, 2, 2}, {true, false, false}},
                            {1, 0, 0, {3, 1, 2}, {true, true, false}},
                            {1, 1, 0, {3, 3, 1}, {true, true, true}},
                            {1, 1, 1, {3, 3, 3}, {true, true, true}}};
  toMap();
  for (const auto& row : table) {
    root->vars().set("selectNo1", row.selectNo1);
    root->vars().set("selectNo2", row.selectNo2);
    root->vars().set("selectNo3", row.selectNo3);
    // The icons are set when the map is entered, so changing the variables is not enough: the map
    // has to be entered again for each row.
    root->gotoAndStop("dummyPage");  // the ad break passes straight to the map
    ASSERT_EQ(scene(), "menuPage");
    for (int i = 0; i < 3; ++i) {
      const std::string icon = "iconMc" + std::to_string(i + 1);
      EXPECT_EQ(clip(icon).currentFrame(), row.frames[i])
          << icon << " at progress " << row.selectNo1 << row.selectNo2 << row.selectNo3;
      EXPECT_EQ(find(icon)->mouseEnabled(), row.pressable[i]) << icon;
    }
  }
}

TEST_F(SpineTest, ALockedIconOrThePathBesideTheIconsDoesNothing) {
  toMap();
  // On a fresh run level 2 is still locked, so this tap must not leave the map.
  tap("iconMc2");
  tapAt({640, 640});
  EXPECT_EQ(scene(), "menuPage");
  // The label alone would not show that the map is still listening. Its press handler has to be
  // there after the idle taps, and gone once a level has been entered.
  EXPECT_TRUE(runtime.stage().hasEventListener(rt::events::press, "downfun10"));
  tap("iconMc1");
  EXPECT_EQ(scene(), "page1");
  EXPECT_FALSE(runtime.stage().hasEventListener(rt::events::press, "downfun10"));
  tap("menuBut1");
  EXPECT_EQ(scene(), "menuPage");
}

TEST_F(SpineTest, ReplayFromTheFinalScreenStartsAFreshRun) {
  toMap();
  // Only selectNo2 is set, and that alone opens level 3.
  root->vars().set("selectNo2", 1);
  root->gotoAndStop("dummyPage");  // back on the map through the ad break, level 3 open
  tap("iconMc3");
  ASSERT_EQ(scene(), "page3");
  // Entering the level through its icon has set this, so there is progress for the replay to
  // clear.
  EXPECT_EQ(root->vars().number("selectNo3"), 1);
  root->gotoAndStop("finalPage");
  runtime.advance(1s);  // the replay button has zoomed in
  tap("replayBut");
  EXPECT_EQ(scene(), "startpage");
  runtime.advance(2s);
  tap("playbut");
  // The same 1, 2, 2 as the first row of the progress table: level 1 open, the others locked
  // again.
  EXPECT_EQ(clip("iconMc1").currentFrame(), 1);
  EXPECT_EQ(clip("iconMc2").currentFrame(), 2);
  EXPECT_EQ(clip("iconMc3").currentFrame(), 2);
}

TEST_F(SpineTest, TheMuteButtonsGrowTwiceAsMuchOnHoverAndComeBackExactly) {
  toMap();
  const auto music = find("snd_mc");
  // The scale at rest is read from the art, so the test does not depend on how large the button is
  // drawn there.
  const double own = music->drawnScaleX();
  runtime.pointer().moveTo(music->bounds()->centre());
  EXPECT_DOUBLE_EQ(music->drawnScaleX(), own + 0.06);
  runtime.pointer().moveTo({640, 700});
  // Compared exactly, unlike the grown scale: adding 0.06 and taking it away again could leave a
  // rounding error, so the resting scale has to be restored as it was.
  EXPECT_EQ(music->drawnScaleX(), own);
  EXPECT_EQ(runtime.pointer().cursor(), rt::Cursor::Arrow);
}

}  // namespace
}  // namespace shell
