/*
 * Checks how the pointer finds the object under it and which events it then sends. The first part
 * asks the stage directly for the target at a point, in a fresh scene for each case. The rest
 * drives a Runtime's pointer through moves, presses and releases over a small menu. Listeners note
 * each event as a line of text, and the tests compare those lines in order, because the order of
 * events is part of what is promised. Events are sent during the call that causes them, so most
 * tests never run a frame.
 */
#include "runtime/pointer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "runtime/container.h"
#include "runtime/event.h"
#include "runtime/runtime.h"
#include "runtime/shape.h"
#include "runtime/stage.h"

namespace rt {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Allows for rounding when points pass through scaled and turned coordinates.
constexpr double kTolerance = 1e-9;

// Gives an object its name and placement in one expression and returns it with its own type, so it
// can be handed straight to addChild.
template <class T>
std::shared_ptr<T> placed(std::shared_ptr<T> object, std::string name, Placement at = {}) {
  object->setName(std::move(name));
  object->setX(at.x);
  object->setY(at.y);
  object->setScaleX(at.scaleX);
  object->setScaleY(at.scaleY);
  object->setRotation(at.rotation);
  return object;
}

// The box is in the shape's own coordinates and the placement is applied on top, so a box need not
// start at the shape's origin.
std::shared_ptr<Shape> rect(std::string name, Rect box, Placement at = {}) {
  return placed(std::make_shared<Shape>(Shape::Kind::Rectangle, box), std::move(name), at);
}

std::shared_ptr<Container> group(std::string name, Placement at = {}) {
  return placed(std::make_shared<Container>(), std::move(name), at);
}

// Gives "?" for a dispatcher that is not a display object, and for null, since dynamic_cast of a
// null pointer is null.
std::string nameOf(const EventDispatcher* dispatcher) {
  const auto* object = dynamic_cast<const DisplayObject*>(dispatcher);
  return object ? object->name() : std::string("?");
}

// --- Stage::pointerTarget -------------------------------------------------------------------

enum class Setting { Invisible, Transparent, NotMouseEnabled, NoMouseChildren };

// One change to the scene before the hit test. The object is given by its name in
// TargetScene::byName.
struct Tweak {
  const char* object;
  Setting setting;
};

// stage
//   floor   (0, 0)..(400, 300)
//   panel   at (100, 100)
//     back    (0, 0)..(100, 100)                 on the stage (100, 100)..(200, 200)
//     button  at (25, 25)
//       face    (0, 0)..(50, 50)                 on the stage (125, 125)..(175, 175)
//       label   (10, 10)..(40, 40)               on the stage (135, 135)..(165, 165)
//   needle  (0, 0)..(40, 10) at (300, 50) turned 90°: on the stage (290, 50)..(300, 90)
//   spot    an ellipse in (0, 0)..(40, 40) at (200, 200)
struct TargetScene {
  std::shared_ptr<Stage> stage = std::make_shared<Stage>();
  // Finds objects by name at any depth, so a tweak needs no path through the tree.
  std::map<std::string, std::shared_ptr<DisplayObject>, std::less<>> byName;

  // Order matters: a child added later lies above its earlier siblings. The floor goes in first so
  // that everything else covers it, and the label goes in after the face.
  TargetScene() {
    stage->setName("stage");
    add(*stage, rect("floor", {0, 0, 400, 300}));
    const auto panel = add(*stage, group("panel", {.x = 100, .y = 100}));
    add(*panel, rect("back", {0, 0, 100, 100}));
    const auto button = add(*panel, group("button", {.x = 25, .y = 25}));
    add(*button, rect("face", {0, 0, 50, 50}));
    add(*button, rect("label", {10, 10, 40, 40}));
    // Turning by 90 degrees takes (x, y) to (-y, x). The far corner (40, 10) becomes (-10, 40),
    // and moving it by (300, 50) puts it at (290, 90).
    add(*stage, rect("needle", {0, 0, 40, 10}, {.x = 300, .y = 50, .rotation = 90}));
    add(*stage, placed(std::make_shared<Shape>(Shape::Kind::Ellipse, Rect{0, 0, 40, 40}), "spot",
                       {.x = 200, .y = 200}));
  }
  template <class T>
  std::shared_ptr<T> add(Container& parent, std::shared_ptr<T> child) {
    // Filed under the name it has now, so the object must be named before it is added.
    byName[child->name()] = child;
    return parent.addChild(child);
  }
  void apply(const Tweak& tweak) {
    // at() throws for a name that is not in the scene, so a misspelt tweak fails the test instead
    // of changing nothing.
    DisplayObject& object = *byName.at(tweak.object);
    switch (tweak.setting) {
      case Setting::Invisible:
        object.setVisible(false);
        break;
      case Setting::Transparent:
        // Alpha 0 is not the same as invisible: the cases expect a transparent object to go on
        // taking the pointer.
        object.setAlpha(0);
        break;
      case Setting::NotMouseEnabled:
        object.setMouseEnabled(false);
        break;
      case Setting::NoMouseChildren:
        // Only containers have this setting, so the tweak may name only the panel or the button
        // here.
        object.asContainer()->setMouseChildren(false);
        break;
    }
  }
};

TEST(PointerTarget, IsTheInnermostVisibleMouseEnabledObjectUnderThePoint) {
  // Lies within the floor, back, face and label at once: it is (50, 50) in the panel and (25, 25)
  // in the button. Switching off the upper objects one by one therefore shows what is found next.
  constexpr Point onLabel{150, 150};
  // This is (5, 5) in the button: on the face, but short of the label, which starts at (10, 10).
  constexpr Point onFace{130, 130};
  constexpr Point onBack{110, 110};
  constexpr Point onFloor{5, 5};
  struct Case {
    const char* what;
    std::vector<Tweak> tweaks;
    Point point;
    const char* expected;
  };
  // The cases fix these rules. An invisible object hides its whole subtree from the pointer. An
  // object that is not mouse enabled is passed over, but its children still count. A point on
  // children that are all passed over goes to the container around them if that is enabled,
  // otherwise to what lies below. A container without mouse children takes every hit on its
  // visible contents itself, even on contents that are not enabled. The stage is the answer when
  // nothing else is. Right edges are outside a box.
  const Case cases[] = {
      {"the innermost and topmost", {}, onLabel, "label"},
      {"beside the label", {}, onFace, "face"},
      {"beside the button", {}, onBack, "back"},
      {"below the panel", {}, onFloor, "floor"},
      {"nothing there", {}, {900, 600}, "stage"},
      {"on the floor's right edge", {}, {400, 5}, "stage"},
      {"just inside the floor's corner", {}, {399.9, 299.9}, "floor"},
      {"on the turned needle", {}, {295, 70}, "needle"},
      {"where the needle would be unturned", {}, {320, 55}, "floor"},
      {"inside the ellipse", {}, {220, 220}, "spot"},
      {"in the ellipse's box but off the ellipse", {}, {203, 203}, "floor"},

      {"panel without mouse children", {{"panel", Setting::NoMouseChildren}}, onLabel, "panel"},
      {"panel without mouse children, on its back",
       {{"panel", Setting::NoMouseChildren}},
       onBack,
       "panel"},
      {"panel without mouse children, off it",
       {{"panel", Setting::NoMouseChildren}},
       onFloor,
       "floor"},
      {"button without mouse children", {{"button", Setting::NoMouseChildren}}, onLabel, "button"},
      {"panel without mouse children, none of them enabled",
       {{"panel", Setting::NoMouseChildren},
        {"back", Setting::NotMouseEnabled},
        {"face", Setting::NotMouseEnabled},
        {"label", Setting::NotMouseEnabled}},
       onLabel,
       "panel"},
      {"panel neither enabled nor with mouse children",
       {{"panel", Setting::NoMouseChildren}, {"panel", Setting::NotMouseEnabled}},
       onLabel,
       "floor"},

      {"invisible label", {{"label", Setting::Invisible}}, onLabel, "face"},
      {"invisible button", {{"button", Setting::Invisible}}, onLabel, "back"},
      {"invisible panel", {{"panel", Setting::Invisible}}, onLabel, "floor"},
      {"invisible button, no mouse children on the panel",
       {{"button", Setting::Invisible},
        {"back", Setting::Invisible},
        {"panel", Setting::NoMouseChildren}},
       onLabel,
       "floor"},
      {"invisible floor", {{"floor", Setting::Invisible}}, onFloor, "stage"},

      {"transparent label", {{"label", Setting::Transparent}}, onLabel, "label"},
      {"transparent panel", {{"panel", Setting::Transparent}}, onLabel, "label"},

      {"label not enabled", {{"label", Setting::NotMouseEnabled}}, onLabel, "face"},
      {"face and label not enabled: the button around them",
       {{"label", Setting::NotMouseEnabled}, {"face", Setting::NotMouseEnabled}},
       onLabel,
       "button"},
      {"nothing in the button enabled: what is below",
       {{"label", Setting::NotMouseEnabled},
        {"face", Setting::NotMouseEnabled},
        {"button", Setting::NotMouseEnabled}},
       onLabel,
       "back"},
      {"panel not enabled: its children still are",
       {{"panel", Setting::NotMouseEnabled}},
       onLabel,
       "label"},
      {"panel and back not enabled",
       {{"panel", Setting::NotMouseEnabled}, {"back", Setting::NotMouseEnabled}},
       onBack,
       "floor"},
      {"needle not enabled", {{"needle", Setting::NotMouseEnabled}}, {295, 70}, "floor"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new scene for each case, so no tweak carries over into the next.
    TargetScene scene;
    for (const Tweak& tweak : c.tweaks)
      scene.apply(tweak);
    EXPECT_EQ(scene.stage->pointerTarget(c.point).name(), c.expected);
  }
}

// --- Pointer --------------------------------------------------------------------------------

// stage
//   background  (0, 0)..(600, 400)
//   menu        at (100, 100)
//     row
//       play    (0, 0)..(100, 50)      on the stage (100, 100)..(200, 150)
//     quit      (0, 100)..(100, 150)   on the stage (100, 200)..(200, 250)
class PointerTest : public ::testing::Test {
 protected:
  // The four points are in stage coordinates. This one is on the background and clear of the menu,
  // whose parts start at (100, 100).
  static constexpr Point kOnBackground{50, 50};
  static constexpr Point kOnPlay{120, 120};
  static constexpr Point kOnQuit{120, 220};
  // Beyond the background's 600 by 400, so the stage itself is the target.
  static constexpr Point kOnNothing{900, 600};

  // The members below are already initialised when this body runs. The background is added before
  // the menu, so the menu's parts lie above it.
  PointerTest() {
    stage.setName("stage");
    stage.addChild(background);
    stage.addChild(menu);
    menu->addChild(row);
    row->addChild(play);
    menu->addChild(quit);
  }

  // Notes each `type` event that reaches `object`: "press play", or "press play@stage" when it
  // bubbled up from play.
  void log(DisplayObject& object, std::string_view type) {
    // The lambda keeps `type` as a view and does not copy it, so its characters must outlive the
    // listener. The names passed in are the constants in `events`.
    object.addEventListener(type, "log", [this, type](Event& e) {
      std::string line = std::string(type) + " " + nameOf(e.target());
      // The two differ only while the event is bubbling. A line without "@" means the event was
      // sent to this very object.
      if (e.currentTarget() != e.target()) line += "@" + nameOf(e.currentTarget());
      calls.push_back(line);
    });
  }
  // Hands over the lines and leaves the list empty, so each expectation sees only what happened
  // since the one before.
  std::vector<std::string> take() { return std::exchange(calls, {}); }

  // Must stay ahead of `stage` and `pointer`: members are initialised in the order they are
  // declared, and both references are taken from the runtime.
  Runtime runtime;
  Stage& stage = runtime.stage();
  Pointer& pointer = runtime.pointer();
  std::shared_ptr<Shape> background = rect("background", {0, 0, 600, 400});
  std::shared_ptr<Container> menu = group("menu", {.x = 100, .y = 100});
  std::shared_ptr<Container> row = group("row");
  std::shared_ptr<Shape> play = rect("play", {0, 0, 100, 50});
  std::shared_ptr<Shape> quit = rect("quit", {0, 100, 100, 150});
  std::vector<std::string> calls;
};

using PointerButtons = PointerTest;

TEST_F(PointerButtons, PressAndReleaseOnTheSameObjectClick) {
  // Listening on the stage alone is enough, because these events bubble up to it from whatever
  // object they are sent to.
  for (const auto type : {events::press, events::release, events::click})
    log(stage, type);
  pointer.moveTo(kOnPlay);
  pointer.press();
  EXPECT_TRUE(pointer.isDown());
  // The release is announced before the click that it completes.
  pointer.release();
  EXPECT_FALSE(pointer.isDown());
  EXPECT_THAT(take(), ElementsAre("press play@stage", "release play@stage", "click play@stage"));

  // Leaving the object and coming back before the release is still a click on it.
  pointer.press();
  pointer.moveTo(kOnQuit);
  pointer.moveTo(kOnPlay);
  pointer.release();
  EXPECT_THAT(take(), ElementsAre("press play@stage", "release play@stage", "click play@stage"));
}

TEST_F(PointerButtons, PressAndReleaseOnDifferentObjectsDoNotClick) {
  for (const auto type : {events::press, events::release, events::click})
    log(stage, type);
  pointer.moveTo(kOnPlay);
  pointer.press();
  pointer.moveTo(kOnQuit);
  // Play and quit are both in the menu, yet no click goes to the menu either. It would have
  // bubbled to the stage and been logged.
  pointer.release();
  EXPECT_THAT(take(), ElementsAre("press play@stage", "release quit@stage"));

  pointer.moveTo(kOnBackground);
  pointer.press();
  pointer.moveTo(kOnQuit);
  pointer.release();
  EXPECT_THAT(take(), ElementsAre("press background@stage", "release quit@stage"));
}

TEST_F(PointerButtons, AQuickTapWithinOneFrameStaysTwoEventsInOrder) {
  std::vector<std::string> seen;
  play->addEventListener(events::press, "log", [&](Event&) {
    // Records the button state as a handler sees it: isDown has already changed by the time the
    // press or release is announced.
    seen.push_back(pointer.isDown() ? "press while down" : "press while up");
  });
  play->addEventListener(events::release, "log", [&](Event&) {
    seen.push_back(pointer.isDown() ? "release while down" : "release while up");
  });
  play->addEventListener(events::click, "log", [&](Event&) { seen.push_back("click"); });
  // One frame is run first, so the press and release below fall between two frames of a runtime
  // that is already going.
  runtime.runNextFrame();
  const auto frames = runtime.frames();
  pointer.moveTo(kOnPlay);
  pointer.press();
  pointer.release();
  runtime.runNextFrame();
  // Exactly one frame has passed since the moveTo, so neither the press nor the release had to
  // wait for a frame of its own.
  EXPECT_EQ(runtime.frames(), frames + 1);
  EXPECT_THAT(seen, ElementsAre("press while down", "release while up", "click"));
}

TEST_F(PointerButtons, EachCallHitTestsTheStageAnew) {
  log(stage, events::press);
  pointer.moveTo(kOnPlay);
  // A dialog opens under the pointer before it is pressed.
  const auto dialog = stage.addChild(rect("dialog", {0, 0, 1280, 720}));
  pointer.press();
  EXPECT_THAT(take(), ElementsAre("press dialog@stage"));
  // The press also brought over() up to date, with no move in between.
  EXPECT_EQ(pointer.over(), dialog);
}

TEST_F(PointerButtons, AHandlerThatRemovesThePressedObjectEndsTheClick) {
  log(stage, events::release);
  log(stage, events::click);
  // Taken before play is reset, and weak so that the test itself does not keep the shape alive.
  std::weak_ptr<Shape> gone = play;
  play->addEventListener(events::press, "eat", [](Event& e) {
    DisplayObject* pressed = e.targetObject();
    // This drops the last lasting owner of the shape, in the middle of its own press event.
    // `pressed` must not be used after this line.
    pressed->parent()->removeChild(*pressed);
  });
  play.reset();  // the display list owned it alone
  pointer.moveTo(kOnPlay);
  pointer.press();
  // Holds only if the pointer keeps no owning reference to the pressed object once the press is
  // over.
  EXPECT_TRUE(gone.expired());
  pointer.release();
  // With play gone nothing of the menu lies at that point, so the release falls through to the
  // background. There is no click, since the pressed object no longer exists.
  EXPECT_THAT(take(), ElementsAre("release background@stage"));
}

TEST_F(PointerButtons, MoveGoesToTheTargetAndBubblesWithItsPosition) {
  std::vector<Point> local;
  menu->addEventListener(events::move, "where", [&local](Event& e) {
    auto* moved = dynamic_cast<PointerEvent*>(&e);
    // A failed assertion in a lambda only leaves the lambda. The check on the size of `local`
    // further down stops the test in that case.
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(moved->stagePoint(), kOnQuit);
    local.push_back(moved->localPoint());
  });
  log(stage, events::move);
  pointer.moveTo(kOnQuit);
  EXPECT_EQ(pointer.position(), kOnQuit);
  EXPECT_THAT(take(), ElementsAre("move quit@stage"));
  ASSERT_EQ(local.size(), 1u);
  // The event was sent to quit, but localPoint follows the object whose listener is running. The
  // menu is at (100, 100), so (120, 220) on the stage is (20, 120) here.
  EXPECT_EQ(local[0], (Point{20, 120})) << "in the menu's coordinates";
  pointer.moveTo(kOnNothing);
  // The stage is now the target itself, so the line has no "@".
  EXPECT_THAT(take(), ElementsAre("move stage"));
}

using PointerHover = PointerTest;

TEST_F(PointerHover, OverAndOutBubbleRollEventsGoToEachObjectEnteredOrLeft) {
  // The stage listens for the roll events too, so one that bubbled would show up as an extra
  // "@stage" line.
  for (const auto type :
       {events::pointerOver, events::pointerOut, events::rollOver, events::rollOut})
    log(stage, type);
  // The element type is spelled out because the get() calls return pointers to different classes.
  for (DisplayObject* o : std::initializer_list<DisplayObject*>{
           background.get(), menu.get(), row.get(), play.get(), quit.get()}) {
    log(*o, events::rollOver);
    log(*o, events::rollOut);
  }

  pointer.moveTo(kOnBackground);
  EXPECT_THAT(take(), ElementsAre("rollOver background", "pointerOver background@stage"));
  EXPECT_EQ(pointer.over(), background);

  pointer.moveTo(kOnPlay);
  // What is left comes first, then what is entered. Entering goes from the outermost object
  // inwards, so a container hears of the pointer before its children do.
  EXPECT_THAT(take(),
              ElementsAre("pointerOut background@stage", "rollOut background", "rollOver menu",
                          "rollOver row", "rollOver play", "pointerOver play@stage"));
  pointer.moveTo({kOnPlay.x + 5, kOnPlay.y + 5});
  EXPECT_THAT(take(), IsEmpty()) << "still over play";

  pointer.moveTo(kOnQuit);
  // Leaving goes from the innermost object outwards. The menu contains both play and quit, so it
  // is neither left nor entered and hears nothing.
  EXPECT_THAT(take(), ElementsAre("pointerOut play@stage", "rollOut play", "rollOut row",
                                  "rollOver quit", "pointerOver quit@stage"));

  pointer.moveTo(kOnNothing);
  // Now the menu is left as well. Arriving on the bare stage sends no over or rollOver event,
  // though over() does return the stage.
  EXPECT_THAT(take(), ElementsAre("pointerOut quit@stage", "rollOut quit", "rollOut menu"));
  EXPECT_EQ(pointer.over().get(), &stage);
  pointer.moveTo({kOnNothing.x + 5, kOnNothing.y});
  EXPECT_THAT(take(), IsEmpty());

  pointer.moveTo(kOnPlay);
  EXPECT_THAT(take(), ElementsAre("rollOver menu", "rollOver row", "rollOver play",
                                  "pointerOver play@stage"));
}

TEST_F(PointerHover, AnObjectRemovedUnderThePointerDoesNotRollOverWhatItStaysIn) {
  // A cup on a cloth, both in a tray: the cup is taken away while the pointer rests on it.
  const auto tray = stage.addChild(group("tray", {.x = 700, .y = 0}));
  const auto cloth = tray->addChild(rect("cloth", {0, 0, 300, 300}));
  // Added after the cloth, so it lies above it. The variable keeps the cup alive after its
  // removal, so what is tested is removal from the tray and not destruction.
  const auto cup = tray->addChild(rect("cup", {50, 50, 100, 100}));
  for (DisplayObject* o : std::initializer_list<DisplayObject*>{tray.get(), cloth.get()}) {
    log(*o, events::rollOver);
    log(*o, events::rollOut);
  }
  // This is (60, 60) in the tray, which is on the cup. The cup has no listener, so only the tray's
  // line appears.
  pointer.moveTo({760, 60});
  EXPECT_THAT(take(), ElementsAre("rollOver tray"));

  tray->removeChild(*cup);
  pointer.moveTo({761, 61});
  EXPECT_EQ(pointer.over(), cloth);
  // Had the pointer forgotten the whole path along with the cup, the tray would be entered a
  // second time here.
  EXPECT_THAT(take(), ElementsAre("rollOver cloth")) << "the pointer never left the tray";
}

using PointerDrag = PointerTest;

TEST_F(PointerDrag, KeepsTheOriginOnThePointerInTheParentsCoordinates) {
  struct Case {
    const char* what;
    Placement parent;
    Point expected;  // the origin in the parent's coordinates with the pointer at (300, 250)
  };
  // Each expected point undoes the parent's placement. Scaled: (300 - 100) / 2 = 100 and (250 -
  // 50) / 4 = 50. Turned: the offset from the parent is (200, 200), and since a quarter turn takes
  // (x, y) to (-y, x), x is 200 and y is -200.
  const Case cases[] = {
      {"plain parent", {}, {300, 250}},
      {"moved parent", {.x = 100, .y = 50}, {200, 200}},
      {"moved and scaled parent", {.x = 100, .y = 50, .scaleX = 2, .scaleY = 4}, {100, 50}},
      {"turned parent", {.x = 100, .y = 50, .rotation = 90}, {200, -200}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto parent = stage.addChild(group("parent", c.parent));
    // Starts away from the pointer, so the checks after startDrag show that the origin jumps to
    // the pointer at once, without waiting for a move.
    const auto pan = parent->addChild(rect("pan", {-10, -10, 10, 10}, {.x = 3, .y = 4}));
    pointer.moveTo({300, 250});
    pointer.startDrag(pan);
    EXPECT_EQ(pointer.dragged(), pan);
    EXPECT_NEAR(pan->x(), c.expected.x, kTolerance);
    EXPECT_NEAR(pan->y(), c.expected.y, kTolerance);

    // It follows before the move is announced, so the move finds it under the pointer.
    Point seenAt{-1, -1};
    // The listener refers to variables of this pass of the loop, so it must not be called once the
    // pass is over.
    pan->addEventListener(events::move, "where", [&seenAt, &pan](Event&) {
      seenAt = pan->localToGlobal({0, 0});
    });
    pointer.moveTo({420, 90});
    // The handler must already find the origin at the new position. A pan that moved after the
    // event would still be at (300, 250).
    EXPECT_NEAR(seenAt.x, 420, kTolerance);
    EXPECT_NEAR(seenAt.y, 90, kTolerance);
    EXPECT_EQ(pointer.over(), pan);

    pointer.stopDrag();
    EXPECT_EQ(pointer.dragged(), nullptr);
    const double x = pan->x();
    const double y = pan->y();
    pointer.moveTo({10, 10});
    // Compared exactly, since after stopDrag a move must not write the position at all.
    EXPECT_EQ(pan->x(), x);
    EXPECT_EQ(pan->y(), y);
    // Takes the pan and its listener off the stage, so that the next case's moves cannot reach
    // them.
    stage.removeChild(*parent);
  }
}

using PointerCursor = PointerTest;

TEST_F(PointerCursor, IsHiddenWhenTheGameHidesItAndAHandOverAButton) {
  play->setButtonMode(true);
  EXPECT_TRUE(pointer.visible());
  EXPECT_EQ(pointer.cursor(), Cursor::Arrow);
  pointer.moveTo(kOnPlay);
  EXPECT_EQ(pointer.cursor(), Cursor::Hand);
  pointer.moveTo(kOnQuit);
  EXPECT_EQ(pointer.cursor(), Cursor::Arrow);

  pointer.moveTo(kOnPlay);
  // The pointer is on a button here, so this also shows that hiding wins over the hand.
  pointer.setVisible(false);  // carrying an item
  EXPECT_FALSE(pointer.visible());
  EXPECT_EQ(pointer.cursor(), Cursor::Hidden);
  pointer.moveTo(kOnBackground);
  EXPECT_EQ(pointer.cursor(), Cursor::Hidden);
  pointer.setVisible(true);
  // The pointer moved to the background while hidden, so the cursor that comes back fits the
  // present position and not the button it was hidden over.
  EXPECT_EQ(pointer.cursor(), Cursor::Arrow);
  pointer.moveTo(kOnNothing);
  EXPECT_EQ(pointer.cursor(), Cursor::Arrow);
}

TEST_F(PointerCursor, IsAHandOverAButtonContainerWhicheverOfItsPartsTakesThePointer) {
  menu->setButtonMode(true);
  pointer.moveTo(kOnPlay);
  EXPECT_EQ(pointer.over(), play);
  EXPECT_EQ(pointer.cursor(), Cursor::Hand) << "play is a part of the menu button";
  // From here the menu itself takes the pointer instead of its parts, and the hand must show in
  // that case too.
  menu->setMouseChildren(false);
  pointer.moveTo(kOnQuit);
  EXPECT_EQ(pointer.over(), menu);
  EXPECT_EQ(pointer.cursor(), Cursor::Hand);
}

}  // namespace
}  // namespace rt
