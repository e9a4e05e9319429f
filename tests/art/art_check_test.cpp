/*
 * Exercises checkArt, which compares a linked library with a list of expectations and answers with
 * readable lines for those that are not met. The tests share one small library built by kitchen(),
 * whose frames, labels and nested children supply both the matches and the mismatches. One test
 * wants no lines at all, one wants a single exact line per broken expectation, and the last fixes
 * the order of the lines.
 */
#include "runtime/art/art_check.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/support/art.h"

namespace rt {
namespace {

using test::box;
using test::child;
using test::timeline;
using ::testing::ElementsAre;

// A root of three frames with a sound button, a drag cursor, a child that comes late, and one
// name that shows a picture first and a clip later.
Library kitchen() {
  // Each child is given as name, symbol, first frame and last frame. So swapMc is a Pot, which is
  // no clip, on frames 1 and 2 and a SoundButton on frame 3, while lateMc exists on frame 3 alone.
  return test::linked({
      {"root", timeline(3,
                        {child("snd_mc", "SoundButton", 1, 3), child("dragMc", "DragCursor", 1, 3),
                         child("lateMc", "Pot", 3, 3), child("swapMc", "Pot", 1, 2),
                         child("swapMc", "SoundButton", 3, 3)},
                        {{"startpage", 1}, {"page1", 2}})},
      {"SoundButton", timeline(2, {child("snd1_mc", "Speaker", 2, 2)}, {{"on", 1}, {"off", 2}})},
      {"DragCursor", timeline(5, {child("itemMc", "Pot", 1, 5)})},
      {"Speaker", box()},
      {"Pot", box()},
  });
}

// A frame applies to the first segment of a path: snd_mc.snd1_mc passes for frame 1 of root
// although snd1_mc stands only on frame 2 of SoundButton. A frame may be given as a label or as a
// number in a string.
TEST(ArtCheck, MetExpectationsGiveNoLine) {
  const Library library = kitchen();
  EXPECT_THAT(
      checkArt(library,
               {
                   {.symbol = "root", .totalFrames = 3, .labels = {"startpage", "page1"}},
                   {.symbol = "root", .path = "snd_mc", .frame = "startpage", .totalFrames = 2},
                   // Later segments may be on any frame of their clip.
                   {.symbol = "root", .path = "snd_mc.snd1_mc", .frame = "1"},
                   {.symbol = "root", .path = "lateMc", .frame = "3"},
                   {.symbol = "root", .path = "dragMc.itemMc"},
                   {.symbol = "SoundButton", .labels = {"on", "off"}},
                   {.symbol = "Pot"},
                   // One of the symbols a name shows is enough for a path through it.
                   {.symbol = "root", .path = "swapMc.snd1_mc"},
               }),
      ElementsAre());
}

// The texts are compared whole, so a change of wording in checkArt has to be made here too. For
// swapMc with totalFrames 2 the SoundButton would fit, yet the line complains of the Pot: a frame
// count must hold for the symbols a name shows, unlike a path, which needs just one of them.
TEST(ArtCheck, EachUnmetExpectationIsOneLine) {
  const Library library = kitchen();
  // In the case of lateMc.x on frame 2, both segments fail, but the line names lateMc, the first
  // one that cannot be found.
  const struct {
    ArtExpectation expected;
    const char* line;
  } cases[] = {
      {{.symbol = "root", .path = "sndMc"},
       R"(root: "sndMc" is missing (no child "sndMc" in symbol "root"))"},
      {{.symbol = "root", .path = "dragMc.hitMc"},
       R"(root: "dragMc.hitMc" is missing (no child "hitMc" in symbol "DragCursor"))"},
      {{.symbol = "root", .path = "dragMc.itemMc.x"},
       R"(root: "dragMc.itemMc.x" is missing (no child "x" in symbol "Pot", which is not a clip))"},
      {{.symbol = "root", .path = "snd_mc", .totalFrames = 3},
       R"(root: "snd_mc" has 2 frames, the code needs 3)"},
      {{.symbol = "SoundButton", .totalFrames = 1},
       R"(SoundButton: the symbol has 2 frames, the code needs 1)"},
      {{.symbol = "root", .labels = {"startpage", "finalPage"}},
       R"(root: label "finalPage" is missing)"},
      {{.symbol = "root", .path = "snd_mc", .labels = {"mute"}},
       R"(root: "snd_mc" has no label "mute")"},
      {{.symbol = "root", .path = "lateMc", .frame = "startpage"},
       R"(root: "lateMc" is missing on frame "startpage" (1): no child "lateMc" there)"},
      {{.symbol = "root", .path = "lateMc.x", .frame = "2"},
       R"(root: "lateMc.x" is missing on frame 2: no child "lateMc" there)"},
      {{.symbol = "root", .path = "snd_mc", .frame = "page9"}, R"(root: label "page9" is missing)"},
      {{.symbol = "root", .path = "snd_mc", .frame = "12"},
       R"(root: there is no frame 12: the clip has 3 frames)"},
      {{.symbol = "root", .frame = "0"}, R"(root: there is no frame 0: the clip has 3 frames)"},
      {{.symbol = "Pot", .frame = "1"},
       R"(Pot: symbol "Pot" is not a clip, so it has no frame "1")"},
      {{.symbol = "Kitchen"}, R"(Kitchen: there is no symbol "Kitchen")"},
      {{.symbol = "root", .path = "dragMc.itemMc", .totalFrames = 1},
       R"(root: "dragMc.itemMc" is not a clip, and the code needs one)"},
      {{.symbol = "root", .path = "swapMc", .totalFrames = 2},
       R"(root: "swapMc" (symbol "Pot") is not a clip, and the code needs one)"},
      {{.symbol = "root", .path = "snd_mc..snd1_mc"},
       R"(root: "snd_mc..snd1_mc" is not a path of instance names)"},
  };
  // Every expectation is checked in a call of its own, and ElementsAre with one text also fails
  // when a second line appears.
  for (const auto& c : cases) {
    EXPECT_THAT(checkArt(library, {c.expected}), ElementsAre(c.line))
        << c.expected.symbol << " " << c.expected.path;
  }
}

// The met expectation in the middle adds nothing, and b before a shows that the lines are not
// sorted by symbol.
TEST(ArtCheck, LinesComeInTheOrderOfTheExpectations) {
  const Library library = kitchen();
  EXPECT_THAT(checkArt(library, {{.symbol = "b"}, {.symbol = "root"}, {.symbol = "a"}}),
              ElementsAre(R"(b: there is no symbol "b")", R"(a: there is no symbol "a")"));
}

}  // namespace
}  // namespace rt
