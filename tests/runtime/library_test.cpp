/*
 * Builds small symbol libraries in memory and checks three stages in the order a caller goes
 * through them: adding symbols, linking them, then creating objects or binding frame actions.
 * Linking returns its problems as a list of messages, so each faulty library here is built with
 * one fault and must give one message. Refusals in adding, creating and binding come back as false
 * or null together with a log line, which a LogCapture collects. Two helpers generate very deep
 * and very wide libraries to probe the limits on nesting and object count.
 */
#include "runtime/library.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "runtime/debug_log.h"
#include "runtime/picture.h"
#include "tests/support/art.h"
#include "tests/support/fake_text_measurer.h"

namespace rt {
namespace {

using test::box;
using test::child;
using test::timeline;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

TEST(LibraryLink, NamesWhatMakesALibraryUnusable) {
  // The span is frames 2 to 3 and the keyframes are on 1 and 3. Only the one on frame 1 lies
  // outside, so this case too gives a single problem.
  Instance keyed = child("k", "square", 2, 3);
  keyed.keyframes = {{1, {}}, {3, {}}};
  const struct {
    const char* what;
    Symbol::Art broken;
    const char* message;
  } cases[] = {
      {"unknown symbol", timeline(1, {child("a", "nothing")}), "shows unknown symbol \"nothing\""},
      {"span past the end", timeline(2, {child("a", "square", 1, 3)}), "spans frames 1 to 3 of 2"},
      {"span backwards", timeline(4, {child("a", "square", 3, 2)}), "spans frames 3 to 2"},
      {"label off the timeline", timeline(2, {}, {{"end", 5}}), "label \"end\" is on frame 5"},
      {"stop off the timeline", timeline(2, {}, {}, {0}), "a stop is on frame 0"},
      {"two names on a frame",
       timeline(3, {child("a", "square", 1, 2), child("a", "square", 2, 3)}),
       "two children are named \"a\" on frame 2"},
      {"keyframe outside the span", timeline(3, {keyed}), "keyframe on frame 1"},
  };
  for (const auto& c : cases) {
    Library library;
    library.add("square", box());
    library.add("broken", c.broken);
    const auto problems = library.link();
    // Asserted rather than expected, because problems[0] below must not be read from an empty
    // list.
    ASSERT_EQ(problems.size(), 1u) << c.what;
    EXPECT_THAT(problems[0], HasSubstr("symbol \"broken\"")) << c.what;
    EXPECT_THAT(problems[0], HasSubstr(c.message)) << c.what;
  }
}

TEST(LibraryLink, RefusesAClipInsideItself) {
  Library library;
  library.add("outer", timeline(1, {child("in", "inner")}));
  library.add("inner", timeline(1, {child("back", "outer")}));
  // The loop can be entered from either clip, yet it must be reported once and not once for each
  // symbol on it.
  const auto problems = library.link();
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_THAT(problems[0], HasSubstr("contains itself"));
}

// A chain of `clips` clips, "c1" the outermost, each holding the next; the last holds a square.
Library chainOf(int clips, bool loopsBack = false) {
  Library library;
  library.add("square", box());
  for (int i = 1; i <= clips; ++i) {
    // Every clip but the last shows its successor. The last closes the chain with the square, or
    // with c1 when loopsBack is set, which makes the whole chain one loop.
    const std::string inner = i < clips ? "c" + std::to_string(i + 1) : loopsBack ? "c1" : "square";
    library.add("c" + std::to_string(i), timeline(1, {child("in", inner)}));
  }
  return library;
}

TEST(LibraryLink, ClipsNestAsDeepAsTheLimitAndNoDeeper) {
  // The square is a level of its own.
  Library deepest = chainOf(Library::kDeepestNesting - 1);
  EXPECT_THAT(deepest.link(), IsEmpty());
  // 63 clips and the square make 64 levels, exactly the limit.
  const auto built = deepest.createClip("c1");
  ASSERT_TRUE(built);
  EXPECT_TRUE(built->find("in")) << "the chain is built whole";

  const struct {
    const char* what;
    int clips;
  } tooDeep[] = {{"one level too deep", Library::kDeepestNesting},
                 {"a chain that overflowed building its instance", 12000},
                 {"a chain that overflowed the check itself", 300000}};
  for (const auto& c : tooDeep) {
    Library library = chainOf(c.clips);
    const auto problems = library.link();
    // The innermost clip over the limit is named, not every clip around it.
    const std::string named = "c" + std::to_string(c.clips - Library::kDeepestNesting + 1);
    // For 12000 clips the name is c11937: c11937 to c12000 are 64 clips, and the square makes 65
    // levels. The clips further out are deeper still but add no messages of their own.
    ASSERT_EQ(problems.size(), 1u) << c.what;
    EXPECT_THAT(problems[0], HasSubstr("symbol \"" + named + "\" nests clips 65 deep")) << c.what;
    EXPECT_THAT(problems[0], HasSubstr("more than the 64")) << c.what;
    // c1 is not the symbol named in the two longer chains, but one problem anywhere leaves it
    // without its link as well.
    EXPECT_FALSE(library.find("c1")->instanceSymbol(0)) << c.what << ": left unlinked";
  }
}

TEST(LibraryLink, FindsALoopAtTheEndOfALongChain) {
  Library library = chainOf(300000, true);
  const auto problems = library.link();
  // The chain is also far over the nesting limit, but the loop must be the only problem reported,
  // with its path starting at c1.
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_THAT(problems[0], HasSubstr("symbol \"c1\" contains itself: \"c1\" > \"c2\" > "));
}

// `levels` clips, "l1" the innermost, each showing the one below `fanOut` times; l1 shows squares.
Library fannedOut(int levels, int fanOut) {
  Library library;
  library.add("l0", box());
  for (int level = 1; level <= levels; ++level) {
    std::vector<Instance> children;
    for (int i = 0; i < fanOut; ++i)
      children.push_back(child("", "l" + std::to_string(level - 1)));
    library.add("l" + std::to_string(level), timeline(1, std::move(children)));
  }
  return library;
}

TEST(LibraryLink, ASymbolBuildsAtMostTheMostObjects) {
  // 1 clip and its children: exactly the most, then one more.
  const int children = static_cast<int>(Library::kMostObjects) - 1;
  Library most = fannedOut(1, children);
  EXPECT_THAT(most.link(), IsEmpty());

  Library over = fannedOut(1, children + 1);
  EXPECT_THAT(over.link(), ElementsAre(HasSubstr("symbol \"l1\" builds more than 100000 objects")));

  // Nine levels of ten: a thousand million objects, from a few lines of art. Each level is
  // counted once, so the check is quick; the fifth level (111,111 objects) is the first over.
  Library fanned = fannedOut(9, 10);
  // l4 builds 11,111 objects and passes. l6 to l9 are over only because they contain l5, so they
  // are not listed.
  EXPECT_THAT(fanned.link(), ElementsAre(HasSubstr("symbol \"l5\" builds more than 100000")));
}

TEST(LibraryLink, SeparateSpansMayShareAName) {
  Library library;
  library.add("square", box());
  // Spans include both ends, so 1 to 2 and 3 to 4 have no frame in common. Spans 1 to 2 and 2 to 3
  // would clash on frame 2.
  library.add("c", timeline(4, {child("a", "square", 1, 2), child("a", "square", 3, 4)}));
  EXPECT_TRUE(library.link().empty());
}

TEST(LibraryAdd, RefusesASecondSymbolOfOneName) {
  Library library;
  LogCapture capture;
  EXPECT_TRUE(library.add("square", box()));
  EXPECT_FALSE(library.add("square", box(5, 5)));
  EXPECT_TRUE(capture.contains("defined twice"));
}

TEST(LibraryCreate, BuildsEachKindOfSymbol) {
  Library library = test::linked({
      {"square", box(20, 30)},
      {"photo", PictureArt{"art/photo.svg", Rect{-10, -5, 10, 5}}},
      {"label", TextArt{.text = "Hello", .format = {.size = 20}, .width = 200, .height = 40}},
      {"group", timeline(1, {child("a", "square", 1, 1, {.x = 5})})},
  });
  // Set before the label is created, since its text width below is expected to come from this
  // measurer.
  library.setTextMeasurer(std::make_shared<test::FakeTextMeasurer>());

  const auto square = library.create("square");
  EXPECT_EQ(square->localBox(), (Rect{0, 0, 20, 30}));
  const auto photo = library.create("photo");
  // The assertion ends the test on a wrong type, so the static_cast after it is reached only with
  // a Picture.
  ASSERT_TRUE(dynamic_cast<Picture*>(photo.get()));
  EXPECT_EQ(static_cast<Picture&>(*photo).source(), "art/photo.svg");
  const auto label = library.create("label");
  ASSERT_TRUE(dynamic_cast<TextField*>(label.get()));
  // The text measures 50 while the field is 200 wide, so the two widths cannot be mistaken for
  // each other.
  EXPECT_EQ(static_cast<TextField&>(*label).textWidth(), 50) << "measured by the set measurer";
  const auto group = library.createClip("group");
  ASSERT_TRUE(group);
  EXPECT_EQ(group->childByName("a")->x(), 5);
}

TEST(LibraryCreate, PutsTheObjectInItsParentBeforeItsFirstFrameRuns) {
  Library library = test::linked({{"c", timeline(1)}});
  // Starts as null, so the test also fails if the action never runs or runs before the parent is
  // set.
  Container* parentSeen = nullptr;
  library.bindFrameAction("c", 1, [&](Clip& c) { parentSeen = c.parent(); });
  const auto parent = std::make_shared<Container>();
  library.create("c", parent.get());
  EXPECT_EQ(parentSeen, parent.get());
}

TEST(LibraryCreate, UnknownNamesAndWrongKindsAreLogged) {
  Library library = test::linked({{"square", box()}});
  LogCapture capture;
  EXPECT_EQ(library.create("circle"), nullptr);
  EXPECT_EQ(library.createClip("square"), nullptr);
  EXPECT_FALSE(library.bindFrameAction("square", 1, [](Clip&) {}));
  // One line for each of the three refused calls.
  EXPECT_EQ(capture.lines().size(), 3u);
}

TEST(LibraryBind, ByLabelOrFrameAndRefusesFramesThatDoNotExist) {
  Library library = test::linked({{"c", timeline(3, {}, {{"end", 3}})}});
  int ends = 0;
  EXPECT_TRUE(library.bindFrameAction("c", "end", [&](Clip&) { ++ends; }));
  // Capturing starts after the successful bind, so the two lines counted below belong to the two
  // refusals.
  LogCapture capture;
  EXPECT_FALSE(library.bindFrameAction("c", "middle", [](Clip&) {}));
  EXPECT_FALSE(library.bindFrameAction("c", 4, [](Clip&) {}));
  EXPECT_EQ(capture.lines().size(), 2u);
  // The action was bound by label, and "end" is on frame 3, so going there by number must run it
  // once.
  library.createClip("c")->gotoAndStop(3);
  EXPECT_EQ(ends, 1);
}

}  // namespace
}  // namespace rt
