// Pointer, keys and focus through the driver: the real hit testing picks the target.
#include <string>
#include <vector>

#include "tests/driver/driver_fixture.h"

namespace app::test {
namespace {

// Sends press, move, release, key and focus commands to the driver as JSON lines, then compares
// the reply with what listeners on the scene heard. A command aims by path, which means the centre
// of that object's bounds, or by a point, and hit testing then decides the target, which may be
// another object. Listeners have to be attached before the command is sent, since its events are
// dispatched while it is answered. Most tests compare the whole list of heard events, so one event
// too many fails them as well.
class DriverPointerTest : public DriverTest {
 protected:
  // Records the pointer events that reach `path`'s object, with where they happened.
  void listen(std::string_view path, std::string_view type) {
    object(path).addEventListener(type, "test", [this, path = std::string(path)](rt::Event& e) {
      const rt::Point at = static_cast<rt::PointerEvent&>(e).stagePoint();
      heard.push_back(path + " " + e.type() + " " + std::to_string(int(at.x)) + "," +
                      std::to_string(int(at.y)));
    });
  }
  std::vector<std::string> heard;
};

TEST_F(DriverPointerTest, PressOnACoveredObjectGoesToTheOneOnTop) {
  listen("under", rt::events::press);
  listen("over", rt::events::press);
  const Json reply = send(R"({"cmd":"press","path":"under"})");
  EXPECT_TRUE(sameFields(reply, R"({"ok":true,"target":"over"})")) << reply;
  EXPECT_EQ(heard, std::vector<std::string>{"over press 250,250"})
      << "the centre of under, where over lies";
}

// The button's bounds run from 20,20 to 140,60, so the press lands at their centre, 80,40. The
// child hit there has an empty name, so the reply gives the named parent.
TEST_F(DriverPointerTest, PressNamesTheButtonWhoseUnnamedFaceWasHit) {
  listen("button", rt::events::press);
  EXPECT_EQ(send(R"({"cmd":"press","path":"button"})")["target"], "button");
  EXPECT_EQ(heard, std::vector<std::string>{"button press 80,40"});
  EXPECT_TRUE(runtime.pointer().isDown());
}

TEST_F(DriverPointerTest, PressAtAPointAndAboveTheRoot) {
  // The dialog covers 1000,600 to 1050,650, so this point lies inside it. The reply spells the
  // target with its leading "stage.", in the form that a command accepts as a path.
  EXPECT_EQ(send(R"({"cmd":"press","x":1020,"y":620})")["target"], "stage.dialog");
  EXPECT_EQ(send(R"({"cmd":"press","path":"stage.dialog"})")["target"], "stage.dialog");
  EXPECT_EQ(send(R"({"cmd":"press","x":900.5,"y":100})")["target"], nullptr)
      << "nothing there: the stage";
}

TEST_F(DriverPointerTest, PressNamesTheTargetBeforeItsHandlerTakesItAway) {
  // This handler runs during the press and detaches the object, whose path could no longer be
  // found afterwards. The driver therefore has to work out the target's name before it dispatches
  // the event.
  object("over").addEventListener(rt::events::press, "test",
                                  [this](rt::Event&) { root->removeChild(object("over")); });
  EXPECT_EQ(send(R"({"cmd":"press","path":"over"})")["target"], "over");
}

TEST_F(DriverPointerTest, PressOnWhatIsNotThereIsRefused) {
  // A clip without content has no bounds, so the path resolves but there is no centre to press.
  root->addChild(std::make_shared<rt::Clip>())->setName("holder");
  for (const char* line :
       {R"({"cmd":"press","path":"nothing.here"})", R"({"cmd":"press","path":""})",
        R"({"cmd":"press","path":"holder"})", R"({"cmd":"press"})", R"({"cmd":"press","x":10})",
        R"({"cmd":"press","path":"button","x":1,"y":1})"}) {
    const Json reply = send(line);
    EXPECT_EQ(reply["ok"], false) << line;
    // The default "" turns a missing error field into a failed check for this line, and the loop
    // goes on to the others.
    EXPECT_FALSE(reply.value("error", "").empty()) << line;
  }
  EXPECT_FALSE(runtime.pointer().isDown());
}

TEST_F(DriverPointerTest, MoveGoesInEqualStepsEachAMoveEvent) {
  // Listening on the stage catches moves over empty places as well as those over the blade.
  runtime.stage().addEventListener(rt::events::move, "test", [this](rt::Event& e) {
    const rt::Point at = static_cast<rt::PointerEvent&>(e).stagePoint();
    heard.push_back(std::to_string(int(at.x)) + "," + std::to_string(int(at.y)));
  });
  // The pointer starts at 0,0, so step i of 4 lands at 100*i/4, 200*i/4: the first at 25,50 and
  // the last exactly on the goal.
  const Json reply = send(R"({"cmd":"move","x":100,"y":200,"steps":4})");
  EXPECT_EQ(heard, (std::vector<std::string>{"25,50", "50,100", "75,150", "100,200"}));
  EXPECT_EQ(reply["target"], nullptr);
  EXPECT_EQ(send(R"({"cmd":"move","path":"spinner"})")["target"], "spinner.blade");
  EXPECT_EQ(heard.size(), 5u) << "one step by default";
}

TEST_F(DriverPointerTest, PressAndReleaseOnTheButtonClickIt) {
  listen("button", rt::events::click);
  send(R"({"cmd":"press","path":"button"})");
  // With no path or point the release happens where the pointer already is, at 80,40, so press and
  // release meet on the same object and make a click.
  const Json reply = send(R"({"cmd":"release"})");
  EXPECT_EQ(reply["target"], "button");
  EXPECT_EQ(heard, std::vector<std::string>{"button click 80,40"});
  EXPECT_FALSE(runtime.pointer().isDown());
}

TEST_F(DriverPointerTest, ReleaseElsewhereMovesThereFirst) {
  // A click would add an entry of its own ahead of the comparison below, so the single release
  // entry also proves that none fired.
  listen("button", rt::events::click);
  listen("over", rt::events::release);
  send(R"({"cmd":"press","path":"button"})");
  EXPECT_EQ(send(R"({"cmd":"release","path":"over"})")["target"], "over");
  EXPECT_EQ(heard, std::vector<std::string>{"over release 300,300"}) << "no click: it moved off";
}

TEST_F(DriverPointerTest, KeysReachTheApplication) {
  std::vector<rt::Key> keys;
  runtime.app().addEventListener(rt::events::keyDown, "test", [&](rt::Event& e) {
    keys.push_back(static_cast<rt::KeyEvent&>(e).key());
    // Without this the back key would end the game, as the next test shows, and quitRequested
    // would be true below.
    e.preventDefault();  // the leave dialog keeps the game on
  });
  for (const char* name : {"menu", "search", "other", "back"}) {
    const Json command = {{"cmd", "key"}, {"key", name}};
    EXPECT_TRUE(sameFields(send(command.dump()), R"({"ok":true})")) << name;
  }
  EXPECT_EQ(keys,
            (std::vector<rt::Key>{rt::Key::Menu, rt::Key::Search, rt::Key::Other, rt::Key::Back}));
  EXPECT_FALSE(driver.quitRequested());
}

TEST_F(DriverPointerTest, BackThatTheGameLetsThroughEndsIt) {
  send(R"({"cmd":"key","key":"back"})");
  EXPECT_TRUE(driver.quitRequested());
}

TEST_F(DriverPointerTest, FocusGoesAndComesBack) {
  std::vector<std::string> heardApp;
  // Both types write to one list, so the comparison at the end checks their order as well as their
  // arrival.
  for (auto type : {rt::events::activate, rt::events::deactivate})
    runtime.app().addEventListener(type, "test",
                                   [&](rt::Event& e) { heardApp.push_back(e.type()); });
  EXPECT_EQ(send(R"({"cmd":"focus","active":false})")["ok"], true);
  EXPECT_FALSE(runtime.app().active());
  EXPECT_EQ(send(R"({"cmd":"focus","active":true})")["ok"], true);
  EXPECT_TRUE(runtime.app().active());
  EXPECT_EQ(heardApp, (std::vector<std::string>{"deactivate", "activate"}));
}

}  // namespace
}  // namespace app::test
