// What the monkey watches for, each fault made on purpose in a scene: it must see every one, and
// nothing in the scene as it is.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "app/headless_game.h"
#include "runtime/clip.h"
#include "runtime/event.h"
#include "runtime/pointer.h"
#include "runtime/runtime.h"
#include "shell/audio/game_audio.h"
#include "shell/game_shell.h"
#include "tests/monkey/monkey.h"
#include "tests/support/case_name.h"
#include "tests/support/played_game.h"

namespace {

using app::test::liveObjects;
using app::test::Monkey;
using app::test::PlayedGame;

// One row of the table: `make` breaks a scene that the monkey has just passed, and `says` is
// matched as a piece of the failure text, not as the whole of it.
struct Fault {
  std::string what;
  // The scene it is made in.
  std::string scene;
  // The monkey is handed over as well, because a fault may need a check of its own halfway
  // through, as the loop row does.
  std::function<void(PlayedGame&, Monkey&)> make;
  // What the monkey's failure says.
  std::string says;
};

std::shared_ptr<rt::Clip> rootOf(PlayedGame& game) {
  return game.game().shell().kit()->root().root();
}

const Fault faults[] = {
    {"ALoopLeftSoundingByAJumpPastTheScenesLeave", "page2",
     [](PlayedGame& game, Monkey& monkey) {
       // The check in between happens while page2 is still up, where the loop is allowed. The same
       // sound becomes a fault only once the jump has left it playing in menuPage.
       game.game().shell().audio()->play(shell::Sfx::mixersound);
       ASSERT_TRUE(monkey.check()) << "a scene's own loop";
       // Past the scene's leave, which stops it, and the handlers the scene leaves behind.
       game.game().shell().goToScene("menuPage");
     },
     "the loop \"mixer\" started in page2 still sounds in menuPage"},
    {"TheLevelsTrackOnTheMap", "menuPage",
     [](PlayedGame& game, Monkey&) { game.game().shell().audio()->bg2soundChannel(); },
     "the music bg2 plays in menuPage"},
    {"ThePointerHiddenWithNothingCarried", "page1",
     [](PlayedGame& game, Monkey&) { game.game().runtime().pointer().setVisible(false); },
     "the pointer is hidden and the cursor carries nothing"},
    {"AScenesHandlersLeftOnTheStage", "page1",
     [](PlayedGame& game, Monkey&) { game.game().shell().goToScene("menuPage"); },
     "handler purchaesdownFunc of page1 still listens in menuPage"},
    {"AHandlerThatThrows", "page1",
     [](PlayedGame& game, Monkey&) {
       // The listener throws only when a press reaches the stage, so adding it is not enough and
       // the tap below sets it off.
       game.game().runtime().stage().addEventListener(
           rt::events::press, "broken", [](rt::Event&) { throw std::runtime_error("broken"); });
       game.tapAt({640, 360});
     },
     "a handler failed: [runtime] listener \"broken\" of \"press\" failed: broken"},
    {"NothingToPressForAMinute", "page1",
     [](PlayedGame& game, Monkey&) {
       // With the root's children closed to the pointer nothing can be pressed, and the clock then
       // runs one second past the monkey's limit.
       rootOf(game)->setMouseChildren(false);
       game.advance(Monkey::kStuckMs + 1000);
     },
     "stuck: nothing to press"},
    {"AnObjectOfALeftSceneBackOnTheStage", "page1",
     [](PlayedGame& game, Monkey&) {
       // This pointer keeps the object alive after page1 is left; without it there would be
       // nothing to put back.
       std::shared_ptr<rt::DisplayObject> product;
       for (const auto& live : liveObjects(game))
         if (live.path.starts_with("purchaseBg.")) product = live.object;
       ASSERT_TRUE(product);
       game.enter("menuPage");
       game.advance(100);
       rootOf(game)->addChild(product);
     },
     "of page1 is still live in menuPage"},
};

class MonkeyWatch : public testing::TestWithParam<Fault> {};

TEST_P(MonkeyWatch, SeesTheFault) {
  const Fault& fault = GetParam();
  PlayedGame game;
  game.waitForScene("startpage");
  game.enter(fault.scene);
  // The scene's opening, until its objects take presses.
  game.advance(4000);
  Monkey monkey(game, 1);
  // A pass before the fault is made shows that the failure below comes from the fault and not from
  // the scene.
  ASSERT_TRUE(monkey.check()) << "the scene as it is";
  fault.make(game, monkey);
  // The macro wants exactly one non-fatal failure holding this text, so a second failure from the
  // same check would fail the test too.
  EXPECT_NONFATAL_FAILURE(monkey.check(), fault.says);
  EXPECT_NE(monkey.fault().find(fault.says), std::string::npos) << monkey.fault();
}

INSTANTIATE_TEST_SUITE_P(Faults, MonkeyWatch, testing::ValuesIn(faults), rt::test::NameByWhat());

}  // namespace
