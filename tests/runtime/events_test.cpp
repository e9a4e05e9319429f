/*
 * Pins down the contract of event dispatch: listener order, identity and removal, the path an
 * event takes through a display tree, and how an application turns key presses into an exit. Most
 * tests build a DisplayPath, a four-level chain whose listeners append short strings to a shared
 * list, dispatch an Event at one object and compare that list with the expected order. A new Event
 * is made for each dispatch, while the list keeps growing within a test unless it is cleared. The
 * last group drives an Application through pressKey and watches its keyDown, keyUp and exiting
 * events.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "runtime/application.h"
#include "runtime/container.h"
#include "runtime/debug_log.h"
#include "runtime/event.h"
#include "runtime/event_dispatcher.h"
#include "runtime/shape.h"
#include "runtime/stage.h"

namespace rt {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

constexpr std::string_view kPing = "ping";

// The cast yields null both for a null pointer and for a dispatcher that is no DisplayObject, so
// either gives "?" instead of a crash.
std::string nameOf(const EventDispatcher* dispatcher) {
  const auto* object = dynamic_cast<const DisplayObject*>(dispatcher);
  return object ? object->name() : std::string("?");
}

// The strings returned here are part of the expected values below, as in "outer capture", so
// changing one changes what many tests compare against. There is no default label, which lets a
// compiler that checks enum switches point out a newly added phase.
const char* phaseName(EventPhase phase) {
  switch (phase) {
    case EventPhase::Capturing:
      return "capture";
    case EventPhase::AtTarget:
      return "target";
    case EventPhase::Bubbling:
      return "bubble";
    case EventPhase::None:
      break;
  }
  return "none";
}

// stage > outer > inner > leaf, the stage owning the rest.
struct DisplayPath {
  // Has to stay the first member: members are initialised in order of declaration, and outer,
  // inner and leaf are each attached to the one before by their default initialisers.
  std::shared_ptr<Stage> stage;
  std::shared_ptr<Container> outer = stage->addChild(std::make_shared<Container>());
  std::shared_ptr<Container> inner = outer->addChild(std::make_shared<Container>());
  std::shared_ptr<Shape> leaf =
      inner->addChild(std::make_shared<Shape>(Shape::Kind::Rectangle, Rect{0, 0, 10, 10}));
  // Filled by the listeners that note() and noteStep() return. Those capture this, so a
  // DisplayPath must stay where it is and outlive any dispatch that reaches them.
  std::vector<std::string> calls;

  // Passing a stage in lets a test keep the tree alive after the DisplayPath itself is gone, since
  // the stage owns what hangs below it.
  explicit DisplayPath(std::shared_ptr<Stage> on = std::make_shared<Stage>())
      : stage(std::move(on)) {
    stage->setName("stage");
    outer->setName("outer");
    inner->setName("inner");
    leaf->setName("leaf");
  }
  // Ordered from the stage down to the leaf. The pointers are borrowed and stay valid only as long
  // as the tree holds the objects.
  std::vector<DisplayObject*> objects() const {
    return {stage.get(), outer.get(), inner.get(), leaf.get()};
  }
  Listener note(std::string what) {
    return [this, what](Event&) { calls.push_back(what); };
  }
  // Notes where and in which phase it runs: "outer capture".
  Listener noteStep(std::string suffix = "") {
    // Object and phase are read from the event when the listener runs, so the same listener can be
    // registered anywhere and still report where it was called.
    return [this, suffix](Event& e) {
      calls.push_back(nameOf(e.currentTarget()) + " " + phaseName(e.phase()) + suffix);
    };
  }
  // A capture and a plain listener on every object of the path.
  void listenEverywhere(std::string_view type) {
    // Both registrations may share the name "step" because the phase is part of a listener's
    // identity; with the same phase the second would be ignored.
    for (DisplayObject* o : objects()) {
      o->addEventListener(type, "step", noteStep(), 0, true);
      o->addEventListener(type, "step", noteStep());
    }
  }
};

// --- Registration ---------------------------------------------------------------------------

TEST(EventDispatch, HigherPriorityFirstEqualOnesInOrderOfRegistration) {
  EventDispatcher dispatcher;
  std::vector<std::string> calls;
  const auto note = [&calls](std::string what) {
    return [&calls, what](Event&) { calls.push_back(what); };
  };
  dispatcher.addEventListener(kPing, "a", note("a"));
  // Priorities are mixed with registration order on purpose. Sorted from high to low they give 5
  // (b, e), 1 (f), 0 (a, c, the default) and -1 (d, g), and within one priority the earlier
  // registration runs first.
  dispatcher.addEventListener(kPing, "b", note("b"), 5);
  dispatcher.addEventListener(kPing, "c", note("c"));
  dispatcher.addEventListener(kPing, "d", note("d"), -1);
  dispatcher.addEventListener(kPing, "e", note("e"), 5);
  dispatcher.addEventListener(kPing, "f", note("f"), 1);
  dispatcher.addEventListener(kPing, "g", note("g"), -1);
  Event event(kPing);
  dispatcher.dispatchEvent(event);
  EXPECT_THAT(calls, ElementsAre("b", "e", "f", "a", "c", "d", "g"));
}

TEST(EventDispatch, ANameRegisteredAgainForTheSameTypeAndPhaseAddsNothing) {
  DisplayPath path;
  // Identity is type, name and phase together. The second call below matches the first in all
  // three, so neither its callback nor its priority of 100 takes effect, while the capture and
  // "pong" ones each differ in one part and are added.
  path.inner->addEventListener(kPing, "h", path.note("first"));
  path.inner->addEventListener(kPing, "h", path.note("second"), 100);  // kept as it was
  path.inner->addEventListener(kPing, "h", path.note("capture"), 0, true);
  path.inner->addEventListener("pong", "h", path.note("pong"));
  EXPECT_TRUE(path.inner->hasEventListener(kPing, "h"));
  EXPECT_TRUE(path.inner->hasEventListener(kPing, "h", true));
  EXPECT_FALSE(path.inner->hasEventListener(kPing, "other"));

  // With inner as the target its plain listener runs and its capture listener does not, hence
  // "first" alone.
  Event atInner(kPing);
  path.inner->dispatchEvent(atInner);
  EXPECT_THAT(path.calls, ElementsAre("first"));
  path.calls.clear();
  // The event does not bubble, yet it still passes inner on the way down to the leaf. That runs
  // the capture listener, and the plain one is never reached.
  Event below(kPing);
  path.leaf->dispatchEvent(below);
  EXPECT_THAT(path.calls, ElementsAre("capture")) << "the capture one is its own registration";
}

TEST(EventDispatch, RemovalGoesByNameTypeAndPhase) {
  DisplayPath path;
  path.inner->addEventListener(kPing, "h", path.note("plain"));
  path.inner->addEventListener(kPing, "h", path.note("capture"), 0, true);
  path.inner->addEventListener("pong", "h", path.note("pong"));

  // A removal that matches nothing, be it for the name or for the type, reports false and leaves
  // the other registrations alone.
  EXPECT_FALSE(path.inner->removeEventListener(kPing, "nobody"));
  EXPECT_FALSE(path.inner->removeEventListener("other", "h"));
  EXPECT_TRUE(path.inner->removeEventListener(kPing, "h"));
  EXPECT_FALSE(path.inner->removeEventListener(kPing, "h")) << "already gone";
  EXPECT_FALSE(path.inner->hasEventListener(kPing, "h"));
  EXPECT_TRUE(path.inner->hasEventListener(kPing, "h", true));
  // Without a name the question is whether the type has a listener in either phase. The plain one
  // is gone, so the capture one alone makes this true, and once that is removed too the same call
  // gives false.
  EXPECT_TRUE(path.inner->hasEventListener(kPing));
  EXPECT_TRUE(path.inner->hasEventListener("pong"));

  // Dispatching at inner adds nothing now that its plain listener is gone; the single "capture"
  // comes from the event sent to the leaf.
  Event atInner(kPing);
  path.inner->dispatchEvent(atInner);
  Event below(kPing);
  path.leaf->dispatchEvent(below);
  EXPECT_THAT(path.calls, ElementsAre("capture"));

  EXPECT_TRUE(path.inner->removeEventListener(kPing, "h", true));
  EXPECT_FALSE(path.inner->hasEventListener(kPing));
  path.inner->addEventListener(kPing, "h", path.note("again"));
  Event later(kPing);
  path.inner->dispatchEvent(later);
  // The list was not cleared, so "capture" from the earlier dispatch is still in front.
  EXPECT_THAT(path.calls, ElementsAre("capture", "again")) << "the name is free again";
}

// --- Propagation ----------------------------------------------------------------------------

TEST(EventPropagation, CapturesDownToTheTargetThenBubblesUpToTheStage) {
  DisplayPath path;
  path.listenEverywhere(kPing);
  // These plain listeners run at the target and while bubbling, and check that the target stays
  // the leaf although the current target changes from step to step.
  for (DisplayObject* o : path.objects()) {
    o->addEventListener(kPing, "target", [&path](Event& e) {
      EXPECT_EQ(e.target(), path.leaf.get());
      EXPECT_EQ(e.targetObject(), path.leaf.get());
    });
  }
  // The second argument makes the event bubble; without it the three bubble steps would be
  // missing.
  Event event(kPing, true);
  EXPECT_TRUE(path.leaf->dispatchEvent(event));
  EXPECT_THAT(path.calls,
              ElementsAre("stage capture", "outer capture", "inner capture", "leaf target",
                          "inner bubble", "outer bubble", "stage bubble"))
      << "the leaf's own capture listener does not run for itself";
  // Phase and current target describe a dispatch in progress, so both are reset by the time
  // dispatchEvent returns.
  EXPECT_EQ(event.phase(), EventPhase::None);
  EXPECT_EQ(event.currentTarget(), nullptr);
}

TEST(EventPropagation, ANonBubblingEventStopsAtItsTarget) {
  DisplayPath path;
  path.listenEverywhere(kPing);
  Event event(kPing);
  // Not bubbling cuts off the way up and nothing else: the ancestors still get their capture step.
  // The leaf lies below the target and is not visited.
  path.inner->dispatchEvent(event);
  EXPECT_THAT(path.calls, ElementsAre("stage capture", "outer capture", "inner target"));
}

TEST(EventPropagation, StopPropagationFinishesTheObjectStopImmediateDoesNot) {
  struct Case {
    const char* stopAt;  // the step whose first listener stops the event
    bool immediate;
    // The last entry that may appear in the calls. A plain stop lets the object's second listener
    // finish, so it ends in #2, and an immediate stop ends in #1.
    const char* lastCalled;
  };
  const Case cases[] = {
      {"stage capture", false, "stage capture #2"}, {"stage capture", true, "stage capture #1"},
      {"outer capture", false, "outer capture #2"}, {"inner capture", true, "inner capture #1"},
      {"leaf target", false, "leaf target #2"},     {"leaf target", true, "leaf target #1"},
      {"inner bubble", false, "inner bubble #2"},   {"outer bubble", true, "outer bubble #1"},
      {"stage bubble", false, "stage bubble #2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.immediate ? "immediate at " : "at ") << c.stopAt);
    DisplayPath path;
    for (DisplayObject* o : path.objects()) {
      for (const bool capture : {true, false}) {
        o->addEventListener(
            kPing, "#1",
            [&path, c](Event& e) {
              // The step is put together just as in the case table, so comparing the two strings
              // picks out the one place where the event is to be stopped.
              const std::string step = nameOf(e.currentTarget()) + " " + phaseName(e.phase());
              path.calls.push_back(step + " #1");
              if (step != c.stopAt) return;
              if (c.immediate) {
                e.stopImmediatePropagation();
              } else {
                e.stopPropagation();
              }
            },
            0, capture);
        // Registered after #1 with the same priority, so it runs second and shows whether the rest
        // of the object's listeners were still called.
        o->addEventListener(kPing, "#2", path.noteStep(" #2"), 0, capture);
      }
    }
    // Builds the full sequence of fourteen calls and cuts it after lastCalled. For an immediate
    // stop at "leaf target" that leaves three capture steps with two calls each plus "leaf target
    // #1", seven in all. The check is made twice because the inner break leaves only the inner
    // loop.
    std::vector<std::string> expected;
    for (const char* step : {"stage capture", "outer capture", "inner capture", "leaf target",
                             "inner bubble", "outer bubble", "stage bubble"}) {
      for (const char* which : {" #1", " #2"}) {
        expected.push_back(std::string(step) + which);
        if (expected.back() == c.lastCalled) break;
      }
      if (expected.back() == c.lastCalled) break;
    }
    Event event(kPing, true);
    path.leaf->dispatchEvent(event);
    EXPECT_THAT(path.calls, ElementsAreArray(expected));

    // The next event travels the whole path again.
    path.calls.clear();
    // Sent over the same objects, so a stop that was remembered by them rather than by the event
    // would show here.
    Event next("other", true);
    path.leaf->addEventListener("other", "n", path.note("next"));
    path.stage->addEventListener("other", "n", path.note("next at stage"));
    path.leaf->dispatchEvent(next);
    EXPECT_THAT(path.calls, ElementsAre("next", "next at stage"));
  }
}

TEST(EventPropagation, ListenersRemovedDuringADispatchAreSkippedAndAddedOnesWait) {
  DisplayPath path;
  Shape& leaf = *path.leaf;
  // Changes the listeners while they are being run: one later on the same object, two new ones,
  // and one on the stage that the event has yet to reach. Even the new listener with priority 10
  // has to wait for the next dispatch.
  leaf.addEventListener(kPing, "first", [&path, &leaf](Event&) {
    path.calls.push_back("first");
    leaf.removeEventListener(kPing, "second");
    leaf.addEventListener(kPing, "third", path.note("third"));
    leaf.addEventListener(kPing, "urgent", path.note("urgent"), 10);
    path.stage->removeEventListener(kPing, "late");
  });
  leaf.addEventListener(kPing, "second", path.note("second"));
  path.stage->addEventListener(kPing, "late", path.note("late"));
  path.stage->addEventListener(kPing, "stays", path.note("stays"));

  Event event(kPing, true);
  leaf.dispatchEvent(event);
  EXPECT_THAT(path.calls, ElementsAre("first", "stays"));
  path.calls.clear();
  // "first" runs again and repeats its registrations, but "third" and "urgent" are already there
  // under those names, so each is called once. The order now follows priority, with "urgent" in
  // front.
  Event next(kPing, true);
  leaf.dispatchEvent(next);
  EXPECT_THAT(path.calls, ElementsAre("urgent", "first", "third", "stays"));
}

TEST(EventPropagation, AListenerThatRemovesItselfFinishesItsRun) {
  EventDispatcher dispatcher;
  std::vector<std::string> calls;
  // Long enough to live on the heap, so that a listener freed while it runs shows.
  dispatcher.addEventListener(
      kPing, "once", [&, word = std::string("once and never again, said the cook")](Event&) {
        // The removal comes before word is read. If it destroyed the callable at once, the next
        // line would use a dead capture, so the dispatcher has to keep a running listener alive
        // until it returns.
        dispatcher.removeEventListener(kPing, "once");
        calls.push_back(word);
      });
  Event event(kPing);
  dispatcher.dispatchEvent(event);
  Event next(kPing);
  dispatcher.dispatchEvent(next);
  EXPECT_THAT(calls, ElementsAre("once and never again, said the cook"));
}

TEST(EventPropagation, AThrowingListenerIsLoggedAndTheRestStillRun) {
  DisplayPath path;
  path.leaf->addEventListener(kPing, "before", path.note("before"));
  path.leaf->addEventListener(kPing, "burns",
                              [](Event&) { throw std::runtime_error("the pan is burning"); });
  // Throws something that is not derived from std::exception, so catching that type alone would
  // not be enough to let "after" run.
  path.leaf->addEventListener(kPing, "odd", [](Event&) { throw 7; });
  path.leaf->addEventListener(kPing, "after", path.note("after"));
  path.outer->addEventListener(kPing, "up", path.note("outer"));

  LogCapture log;
  Event event(kPing, true);
  // A throwing listener does not count as preventing the default, so the result stays true, and
  // the event still bubbles on to outer.
  EXPECT_TRUE(path.leaf->dispatchEvent(event));
  EXPECT_THAT(path.calls, ElementsAre("before", "after", "outer"));
  // One line for each of the two throws; only the std::runtime_error has a text to look for.
  EXPECT_EQ(log.lines().size(), 2u);
  EXPECT_TRUE(log.contains("the pan is burning"));
}

TEST(EventPropagation, PreventDefaultMakesDispatchReturnFalse) {
  DisplayPath path;
  path.outer->addEventListener(kPing, "veto", [](Event& e) { e.preventDefault(); });
  path.stage->addEventListener(kPing, "after", path.note("stage"));

  Event vetoed(kPing, true);
  EXPECT_FALSE(path.leaf->dispatchEvent(vetoed));
  EXPECT_TRUE(vetoed.defaultPrevented());
  EXPECT_THAT(path.calls, ElementsAre("stage")) << "preventing is not stopping";

  Event notReached(kPing);  // does not bubble up to the veto
  EXPECT_TRUE(path.leaf->dispatchEvent(notReached));
  // This one does not bubble either, but outer is its target, so the veto runs there all the same.
  Event atOuter(kPing);
  EXPECT_FALSE(path.outer->dispatchEvent(atOuter));
}

TEST(EventPropagation, AHandlerMayTakeItsObjectOrAnAncestorOffTheDisplayList) {
  struct Case {
    const char* handlerAt;  // the step whose listener removes
    const char* removed;    // the object it takes off its parent
  };
  const Case cases[] = {
      {"leaf target", "leaf"},   {"leaf target", "inner"},  {"leaf target", "outer"},
      {"inner bubble", "leaf"},  {"inner bubble", "outer"}, {"stage capture", "outer"},
      {"inner capture", "leaf"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.handlerAt << " removes " << c.removed);
    std::vector<std::string> calls;
    const auto stage = std::make_shared<Stage>();
    // Weak, so that watching the removed object does not keep it alive and spoil the final check.
    std::weak_ptr<DisplayObject> removed;
    DisplayObject* target = nullptr;
    {
      // Only the display list owns them from here on.
      DisplayPath path(stage);
      for (DisplayObject* o : path.objects()) {
        for (const bool capture : {true, false}) {
          o->addEventListener(
              kPing, "step",
              [&calls, c](Event& e) {
                const std::string step = nameOf(e.currentTarget()) + " " + phaseName(e.phase());
                calls.push_back(step);
                if (step != c.handlerAt) return;
                // Climbs from the target towards the stage until the name matches. The target
                // itself is tried first, which covers the cases that remove the leaf.
                DisplayObject* at = e.targetObject();
                while (at && at->name() != c.removed)
                  at = at->parent();
                // A failed ASSERT returns from this lambda only; the dispatch and the test body
                // carry on, with the failure recorded.
                ASSERT_TRUE(at && at->parent());
                EXPECT_TRUE(at->parent()->removeChild(*at));
              },
              0, capture);
        }
      }
      for (DisplayObject* o : path.objects()) {
        if (o->name() == c.removed) removed = o->weak_from_this();
      }
      // A raw pointer is enough to start the dispatch, because the stage outlives the block and
      // holds the leaf through outer and inner.
      target = path.leaf.get();
    }
    Event event(kPing, true);
    target->dispatchEvent(event);
    // All seven steps are expected in every case, even when outer is taken off during the stage's
    // capture step, before the event has reached it. The dispatch therefore has to fix its path,
    // and hold the objects on it, before calling listeners.
    EXPECT_THAT(calls, ElementsAre("stage capture", "outer capture", "inner capture", "leaf target",
                                   "inner bubble", "outer bubble", "stage bubble"))
        << "the path is the one the event started on";
    EXPECT_TRUE(removed.expired()) << "let go once the dispatch is over";
  }
}

// --- The application ------------------------------------------------------------------------

TEST(ApplicationKeys, OnlyTheBackKeyEndsTheAppUnlessKeyDownPreventsIt) {
  struct Case {
    const char* what;
    Key key;
    bool prevent;
    bool exits;
  };
  const Case cases[] = {
      {"back", Key::Back, false, true},    {"back prevented", Key::Back, true, false},
      {"menu", Key::Menu, false, false},   {"search", Key::Search, false, false},
      {"other", Key::Other, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Application app;
    std::vector<std::string> calls;
    // The listener receives a plain Event reference, so the key is reached through a dynamic_cast,
    // which also proves that a KeyEvent was sent.
    app.addEventListener(events::keyDown, "keys", [&calls, c](Event& e) {
      auto* key = dynamic_cast<KeyEvent*>(&e);
      ASSERT_NE(key, nullptr);
      EXPECT_EQ(key->key(), c.key);
      calls.push_back("keyDown");
      if (c.prevent) e.preventDefault();
    });
    app.addEventListener(events::keyUp, "keys", [&calls, c](Event& e) {
      auto* key = dynamic_cast<KeyEvent*>(&e);
      ASSERT_NE(key, nullptr);
      EXPECT_EQ(key->key(), c.key);
      calls.push_back("keyUp");
    });
    app.addEventListener(events::exiting, "bye", [&calls](Event&) { calls.push_back("exiting"); });

    app.pressKey(c.key);
    EXPECT_EQ(app.exitRequested(), c.exits);
    // Preventing keyDown does not suppress keyUp. Exiting comes last, after both key events have
    // been delivered.
    std::vector<std::string> expected{"keyDown", "keyUp"};
    if (c.exits) expected.push_back("exiting");
    EXPECT_THAT(calls, ElementsAreArray(expected));
  }
}

TEST(ApplicationKeys, ExitingIsAnnouncedOnce) {
  Application app;
  int exiting = 0;
  app.addEventListener(events::exiting, "count", [&exiting](Event&) { ++exiting; });
  // Three requests to exit follow, two by key and one direct, and the count must stay at one.
  app.pressKey(Key::Back);
  app.pressKey(Key::Back);
  app.exit();
  EXPECT_TRUE(app.exitRequested());
  EXPECT_EQ(exiting, 1);
}

TEST(ApplicationKeys, ThePreventingListenerDecidesForEachPress) {
  Application app;
  bool trapped = true;  // a dialog open: back closes it instead of the app
  app.addEventListener(events::keyDown, "dialog", [&trapped](Event& e) {
    if (trapped) e.preventDefault();
    trapped = false;
  });
  // The first press finds trapped set, is prevented and clears the flag; the second goes through.
  // A veto thus holds for the one press it was made in.
  app.pressKey(Key::Back);
  EXPECT_FALSE(app.exitRequested());
  app.pressKey(Key::Back);
  EXPECT_TRUE(app.exitRequested());
}

}  // namespace
}  // namespace rt
