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
using ::testing::HasSubstr;

TEST(LibraryLink, NamesWhatMakesALibraryUnusable) {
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
    ASSERT_EQ(problems.size(), 1u) << c.what;
    EXPECT_THAT(problems[0], HasSubstr("symbol \"broken\"")) << c.what;
    EXPECT_THAT(problems[0], HasSubstr(c.message)) << c.what;
  }
}

TEST(LibraryLink, RefusesAClipInsideItself) {
  Library library;
  library.add("outer", timeline(1, {child("in", "inner")}));
  library.add("inner", timeline(1, {child("back", "outer")}));
  const auto problems = library.link();
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_THAT(problems[0], HasSubstr("contains itself"));
}

TEST(LibraryLink, SeparateSpansMayShareAName) {
  Library library;
  library.add("square", box());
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
  library.setTextMeasurer(std::make_shared<test::FakeTextMeasurer>());

  const auto square = library.create("square");
  EXPECT_EQ(square->localBox(), (Rect{0, 0, 20, 30}));
  const auto photo = library.create("photo");
  ASSERT_TRUE(dynamic_cast<Picture*>(photo.get()));
  EXPECT_EQ(static_cast<Picture&>(*photo).source(), "art/photo.svg");
  const auto label = library.create("label");
  ASSERT_TRUE(dynamic_cast<TextField*>(label.get()));
  EXPECT_EQ(static_cast<TextField&>(*label).textWidth(), 50) << "measured by the set measurer";
  const auto group = library.createClip("group");
  ASSERT_TRUE(group);
  EXPECT_EQ(group->childByName("a")->x(), 5);
}

TEST(LibraryCreate, PutsTheObjectInItsParentBeforeItsFirstFrameRuns) {
  Library library = test::linked({{"c", timeline(1)}});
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
  EXPECT_EQ(capture.lines().size(), 3u);
}

TEST(LibraryBind, ByLabelOrFrameAndRefusesFramesThatDoNotExist) {
  Library library = test::linked({{"c", timeline(3, {}, {{"end", 3}})}});
  int ends = 0;
  EXPECT_TRUE(library.bindFrameAction("c", "end", [&](Clip&) { ++ends; }));
  LogCapture capture;
  EXPECT_FALSE(library.bindFrameAction("c", "middle", [](Clip&) {}));
  EXPECT_FALSE(library.bindFrameAction("c", 4, [](Clip&) {}));
  EXPECT_EQ(capture.lines().size(), 2u);
  library.createClip("c")->gotoAndStop(3);
  EXPECT_EQ(ends, 1);
}

}  // namespace
}  // namespace rt
