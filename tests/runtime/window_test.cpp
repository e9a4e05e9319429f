/*
 * Checks windows: rectangles that limit which part of a child can be seen and hit, and that stay
 * put while the child moves beneath them. The first tests build a menu from timeline art, move its
 * strip by frames or by a tween, and check the window's rectangle and which button gets a press.
 * The later ones build a scene in code, change one thing about it and ask the stage which object
 * lies under a point. In both, the window is given in the coordinates of the child's parent, so it
 * moves and scales with the parent but not with the child. Bounds and object hit tests ignore it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "runtime/clip.h"
#include "runtime/container.h"
#include "runtime/library.h"
#include "runtime/pointer.h"
#include "runtime/runtime.h"
#include "runtime/shape.h"
#include "runtime/stage.h"
#include "tests/support/art.h"

namespace rt {
namespace {

using test::box;
using test::child;
using test::linked;
using test::timeline;
using ::testing::ElementsAre;

// --- From the timeline ----------------------------------------------------------------------

// A menu whose strip slides from x 0 to x -200 over frames 1 to 3 through a window that stays,
// and leaves on frame 4.
Library menuLibrary() {
  Instance strip = child("stripMc", "strip", 1, 3);
  // The first keyframe leaves the placement at its defaults, the second moves the strip by the
  // width of the window, so b3 at 200..300 ends up at 0..100, inside it.
  strip.keyframes = {{1, {}}, {3, {.x = -200}}};
  // In the menu's coordinates. It has room for b1 and b2 at first and leaves out b3.
  strip.window = Rect{0, 0, 200, 50};
  return linked({
      {"button", box(100, 50)},
      {"strip", timeline(1, {child("b1", "button"), child("b2", "button", 1, 1, {.x = 100}),
                             child("b3", "button", 1, 1, {.x = 200})})},
      {"menu", timeline(4, {strip})},
  });
}

TEST(WindowFromTheArt, StaysWhereTheArtPutsItWhileTheChildMoves) {
  Library library = menuLibrary();
  const auto menu = library.createClip("menu");
  // Holds the playhead, so that the frame changes below come from gotoAndStop() alone.
  menu->stop();
  const auto strip = menu->childByName("stripMc");
  ASSERT_TRUE(strip);
  EXPECT_EQ(strip->window(), (Rect{0, 0, 200, 50}));
  EXPECT_EQ(strip->asContainer()->childByName("b1")->window(), std::nullopt)
      << "only the member that has one";

  menu->gotoAndStop(3);
  EXPECT_EQ(strip->x(), -200);
  EXPECT_EQ(strip->window(), (Rect{0, 0, 200, 50}));

  // Code's window stays across frames, as a name would; a child built anew has the art's again.
  strip->setWindow(Rect{0, 0, 300, 50});
  // Frame 2 still lies within the strip's frames 1 to 3, so the same child stays and keeps what
  // code has set.
  menu->gotoAndStop(2);
  EXPECT_EQ(strip->window(), (Rect{0, 0, 300, 50}));
  // The strip is not on frame 4, so going there removes it, and going back to 1 has to build
  // another.
  menu->gotoAndStop(4);
  menu->gotoAndStop(1);
  const auto rebuilt = menu->childByName("stripMc");
  ASSERT_TRUE(rebuilt);
  // The old strip is still held here, so the new one cannot have been given its address by chance.
  EXPECT_NE(rebuilt, strip);
  EXPECT_EQ(rebuilt->window(), (Rect{0, 0, 200, 50}));
}

// A press on the menu's buttons while a tween slides the strip a page on: only the buttons inside
// the window take it; elsewhere it goes to what lies behind.
TEST(WindowFromTheArt, PressesReachOnlyTheButtonsInsideIt) {
  Runtime runtime;
  Library library = menuLibrary();
  const auto menu = library.createClip("menu");
  menu->stop();
  menu->setName("menu");
  menu->setX(100);
  menu->setY(100);
  const auto behind = std::make_shared<Shape>(Shape::Kind::Rectangle, Rect{0, 0, 1280, 720});
  behind->setName("behind");
  // Added before the menu and so lying under it: a press the menu does not take falls through to
  // this shape.
  runtime.stage().addChild(behind);
  runtime.stage().addChild(menu);
  std::vector<std::string> pressed;
  // One listener on the stage hears the presses on everything below it; the target tells which
  // object was hit.
  runtime.stage().addEventListener(
      events::press, "log", [&pressed](Event& e) { pressed.push_back(e.targetObject()->name()); });
  // Releases as well, so that the next call is a new press.
  auto pressAt = [&](Point at) {
    runtime.pointer().moveTo(at);
    runtime.pointer().press();
    runtime.pointer().release();
  };

  // The menu stands at (100, 100), so this is x 50 in the menu, on b1. The next is x 250, where b3
  // lies but the window has ended at 200.
  pressAt({150, 125});  // b1
  pressAt({350, 125});  // b3, right of the window
  const auto strip = menu->childByName("stripMc");
  runtime.tweener().tween(strip, Axis::X, -200, std::chrono::milliseconds(500));
  runtime.advance(std::chrono::seconds(1));
  // The presses below mean something only if the strip has arrived. The same points now hit other
  // places of it: x 50 in the menu is 250 in the strip, on b3, and x -50 is 150, on b2 but left of
  // the window.
  ASSERT_EQ(strip->x(), -200);
  pressAt({150, 125});  // b3, slid in
  pressAt({50, 125});   // b2, slid out to the left
  EXPECT_THAT(pressed, ElementsAre("b1", "behind", "b3", "behind"));
}

// --- Stage::pointerTarget -------------------------------------------------------------------

enum class Tweak { None, SlidPage, NoMouseChildren, InnerWindow, WideInnerWindow, ScaledMenu };

// stage
//   floor    (0, 0)..(600, 400)
//   menu     at (100, 100)
//     back   (0, 0)..(200, 50)                       on the stage (100, 100)..(300, 150)
//     strip  window (0, 0)..(200, 50) of the menu:   on the stage (100, 100)..(300, 150)
//       b1   (0, 0)..(100, 50)
//       b2   (100, 0)..(200, 50)
//       b3   (200, 0)..(300, 50)                     on the stage (300, 100)..(400, 150)
struct WindowScene {
  std::shared_ptr<Stage> stage = std::make_shared<Stage>();
  // Filled by add() under each object's name, so names have to be unique within the scene.
  std::map<std::string, std::shared_ptr<DisplayObject>, std::less<>> byName;

  explicit WindowScene(Tweak tweak) {
    stage->setName("stage");
    add(*stage, rect("floor", {0, 0, 600, 400}));
    const auto menu = add(*stage, named(std::make_shared<Container>(), "menu"));
    menu->setX(100);
    menu->setY(100);
    add(*menu, rect("back", {0, 0, 200, 50}));
    const auto strip = add(*menu, named(std::make_shared<Container>(), "strip"));
    strip->setWindow(Rect{0, 0, 200, 50});
    // Places them edge to edge: b2 begins at 100 × (2 - 1) = 100, where b1 ends.
    for (int b = 1; b <= 3; ++b)
      add(*strip, rect("b" + std::to_string(b), Rect::fromSize(100.0 * (b - 1), 0, 100, 50)));
    switch (tweak) {
      case Tweak::None:
        break;
      case Tweak::SlidPage:
        // Moves the content but not the window: b2 now lies at 0..100 of the menu and b3 at
        // 100..200, while b1 has left on the left side.
        strip->setX(-100);
        break;
      case Tweak::NoMouseChildren:
        strip->setMouseChildren(false);
        break;
      case Tweak::InnerWindow:  // the left half of b2, in the strip's coordinates
        byName.at("b2")->setWindow(Rect{100, 0, 150, 50});
        break;
      case Tweak::WideInnerWindow:  // all of b3, which the strip's window still cuts
        byName.at("b3")->setWindow(Rect{200, 0, 300, 50});
        break;
      case Tweak::ScaledMenu:  // the window grows with the menu: (100, 100)..(500, 200)
        menu->setScaleX(2);
        menu->setScaleY(2);
        break;
    }
  }

  static std::shared_ptr<Shape> rect(std::string name, Rect box) {
    return named(std::make_shared<Shape>(Shape::Kind::Rectangle, box), std::move(name));
  }
  // Hands back the pointer with its own type, so that an object can be built, named and added in
  // one expression.
  template <class T>
  static std::shared_ptr<T> named(std::shared_ptr<T> object, std::string name) {
    object->setName(std::move(name));
    return object;
  }
  // The name must be set before this call, since it is the key in byName.
  template <class T>
  std::shared_ptr<T> add(Container& parent, std::shared_ptr<T> child) {
    byName[child->name()] = child;
    return parent.addChild(child);
  }
};

TEST(PointerTargetWindow, OutsideItNothingInsideTheChildIsHit) {
  // The points are on the stage. A window includes its left edge and not its right: x 100 still
  // hits and x 300 does not. Where the strip is cut, back ends as well, so floor is what remains.
  // With the inner window, 230 is 130 in the strip, inside 100..150, but 270 is 170, outside it,
  // and back takes the hit. In the scaled menu 450 is (450 - 100) / 2 = 175, on b2, while 510 is
  // 205, past the window.
  const struct {
    const char* what;
    Tweak tweak;
    Point point;
    const char* expected;
  } cases[] = {
      {"a button inside", Tweak::None, {150, 125}, "b1"},
      {"the last button inside", Tweak::None, {299.9, 125}, "b2"},
      {"a button past the right edge", Tweak::None, {300, 125}, "floor"},
      {"a button well outside", Tweak::None, {350, 125}, "floor"},

      {"slid: the next button in", Tweak::SlidPage, {250, 125}, "b3"},
      {"slid: the first button out to the left", Tweak::SlidPage, {50, 125}, "floor"},
      {"slid: the left edge", Tweak::SlidPage, {100, 125}, "b2"},

      {"children off: the strip inside", Tweak::NoMouseChildren, {150, 125}, "strip"},
      {"children off: nothing outside", Tweak::NoMouseChildren, {350, 125}, "floor"},

      {"inner window: inside both", Tweak::InnerWindow, {230, 125}, "b2"},
      {"inner window: outside it, what is behind in the menu",
       Tweak::InnerWindow,
       {270, 125},
       "back"},
      {"a wide inner window: the outer one still cuts",
       Tweak::WideInnerWindow,
       {350, 125},
       "floor"},

      {"scaled menu: inside the grown window", Tweak::ScaledMenu, {450, 150}, "b2"},
      {"scaled menu: past it", Tweak::ScaledMenu, {510, 150}, "floor"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WindowScene scene(c.tweak);
    EXPECT_EQ(scene.stage->pointerTarget(c.point).name(), c.expected);
  }
}

TEST(PointerTargetWindow, BoundsMeasureTheContentNotTheWindow) {
  WindowScene scene(Tweak::None);
  const auto strip = scene.byName.at("strip");
  // All three buttons count, from 100 to 400 on the stage; measured by the window the right edge
  // would be 300.
  EXPECT_EQ(strip->bounds(), (Rect{100, 100, 400, 150}));
  EXPECT_TRUE(scene.byName.at("b3")->hitTestObject(*scene.byName.at("floor")))
      << "a drop test sees the content also where the window hides it";
}

}  // namespace
}  // namespace rt
