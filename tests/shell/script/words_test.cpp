// What a scene's rows name: the art it needs, gathered from the rows, and what they call that
// the scene lacks; and the words with an object that is not there.
#include <gtest/gtest.h>

#include <algorithm>

#include "runtime/art/art_check.h"
#include "runtime/debug_log.h"
#include "script_fixture.h"

namespace shell::testing {
namespace {

// A scene whose rows name the guide's zones, the item's frames and labels, and a step.
class NamingScene : public SceneScript {
 public:
  explicit NamingScene(const GameShell& shell)
      : SceneScript(shell, {.label = "page2", .guide = {"arrowMc", "hitEc"}}) {
    // The entry sends itemMc1 to frame 2 and funT1 sends it to frame 3. The two rows have to merge
    // into one expectation that asks for 3 frames.
    entry({stopRoot, frame("itemMc1", 2), after(10, "funT1")});
    // The same missing path stands twice in one step, so that a problem reported per row, or a log
    // line written per call, would show up as two.
    steps({{"funT1", {offer(3), frame("itemMc1", 3), hide("nothingHere"), hide("nothingHere")}}});
    // No row of steps declares funT9, which makes it the one problem the scene has. The zone here
    // is named by a press rule, apart from the one that offer(3) needs.
    presses({{zone(2), {hide("itemMc1.lid"), after(10, "funT9")}}});
    clips({{"Blinker", 5, {stop}}});
  }
};

class WordsTest : public ScriptTest {};

// The result points into the vector passed in, so it must not outlive it. An innerFrame of 0 picks
// the expectation that is tied to no inner frame, which is why arrowMc.hitEc2 can be found both
// with 3 and without.
const rt::ArtExpectation* find(const std::vector<rt::ArtExpectation>& all, std::string_view path,
                               int innerFrame = 0) {
  const auto found = std::find_if(all.begin(), all.end(), [&](const auto& e) {
    return e.path == path && e.innerFrame == innerFrame;
  });
  return found == all.end() ? nullptr : &*found;
}

TEST_F(WordsTest, TheArtAScenesRowsNameIsWhatItExpectsOfItsFrame) {
  const auto& scene = build<NamingScene>();
  // The page is never entered here: the expectations come from the rows alone, without running
  // them.
  const auto expected = scene.artExpectations();
  const auto* item = find(expected, "itemMc1");
  ASSERT_TRUE(item);
  EXPECT_EQ(item->symbol, "root");
  EXPECT_EQ(item->frame, "page2");
  EXPECT_EQ(item->leastFrames, 3) << "the highest frame a row sends it to";
  EXPECT_EQ(std::count_if(expected.begin(), expected.end(),
                          [](const auto& e) { return e.path == "itemMc1"; }),
            1)
      << "one expectation a place";
  ASSERT_TRUE(find(expected, "arrowMc.hitEc2", 3)) << "offer(3) needs zone 2 on guide frame 3";
  EXPECT_TRUE(find(expected, "arrowMc.hitEc2")) << "a press rule's zone";
  EXPECT_TRUE(find(expected, "itemMc1.lid"));
  const auto blinker = std::find_if(expected.begin(), expected.end(),
                                    [](const auto& e) { return e.symbol == "Blinker"; });
  ASSERT_NE(blinker, expected.end());
  EXPECT_EQ(blinker->leastFrames, 5);
}

TEST_F(WordsTest, TheArtCheckFindsWhatTheArtLacksOfTheRows) {
  const auto& scene = build<NamingScene>();
  auto lacking = rt::checkArt(library, scene.artExpectations());
  // One entry covers both hides of nothingHere, and the undeclared funT9 is not counted, since a
  // missing step is no matter of art.
  ASSERT_EQ(lacking.size(), 1u);
  EXPECT_NE(lacking[0].find("nothingHere"), std::string::npos) << lacking[0];

  // The zone that offer(3) needs, asked of a guide frame where it does not stand.
  rt::ArtExpectation zone = *find(scene.artExpectations(), "arrowMc.hitEc2", 3);
  // The Guide holds hitEc2 on frame 3 alone, so asking for it on frame 4 must fail although the
  // path itself exists.
  zone.innerFrame = 4;
  lacking = rt::checkArt(library, {zone});
  ASSERT_EQ(lacking.size(), 1u);
  EXPECT_NE(lacking[0].find("\"arrowMc.hitEc2\" is missing on frame 4 of \"Guide\""),
            std::string::npos)
      << lacking[0];
}

TEST_F(WordsTest, AStepThatNoTableDeclaresIsAProblemOfTheScene) {
  const auto& scene = build<NamingScene>();
  const auto problems = scene.problems();
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].find("funT9"), std::string::npos);
  EXPECT_EQ(shell.problems().size(), 1u) << "the shell's own scenes have none";
}

TEST_F(WordsTest, APathThatNamesNothingIsLoggedOnceAndTheRowGoesOn) {
  build<NamingScene>();
  // The capture starts before the page is entered, so that it sees what the entry logs as well as
  // what the step logs.
  rt::LogCapture log;
  enter("page2");
  // The entry's after(10, "funT1") falls due exactly now. In funT1 the frame act stands before the
  // two hides.
  runtime.advance(std::chrono::milliseconds(10));
  EXPECT_EQ(clip("itemMc1").currentFrame(), 3) << "the acts after it still ran";
  const auto lines = std::count_if(log.lines().begin(), log.lines().end(), [](const auto& line) {
    return line == "[page2] hide: \"nothingHere\" names nothing";
  });
  EXPECT_EQ(lines, 1);
}

}  // namespace
}  // namespace shell::testing
