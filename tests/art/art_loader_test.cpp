/*
 * Loads the good fixture folder into a library through loadArt and checks what comes out, from the
 * list of symbols down to single placements. The fixture class loads the folder anew for each
 * test; the tests then create pictures, shapes and texts by symbol name, or a Kitchen clip which
 * they step through its four frames. Children fetched from the clip are kept across frame changes,
 * so the tests also show that a child is moved in place while its span lasts.
 */
#include "runtime/art/art_loader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "runtime/picture.h"
#include "runtime/shape.h"
#include "runtime/text_field.h"
#include "tests/art/fixtures.h"

namespace rt {
namespace {

using ::testing::ElementsAre;

// The good fixture: pictures with and without an origin, shapes, texts, and a kitchen clip with
// labels, stops, keyframes and an "each" child.
class GoodLibrary : public ::testing::Test {
 protected:
  // A failed ASSERT here makes GoogleTest skip the body of the test, so no test goes on with a
  // library that did not load.
  void SetUp() override {
    const ArtLoad loaded = loadArt(folder, pictures, library);
    ASSERT_TRUE(loaded.ok);
    EXPECT_THAT(loaded.problems, ElementsAre());
  }

  // ASSERT macros return without a value and cannot be used in this function, so a missing clip is
  // only noted here and callers must test the pointer again before they use it.
  std::shared_ptr<Clip> kitchen() {
    auto clip = library.createClip("Kitchen");
    EXPECT_TRUE(clip);
    return clip;
  }

  // Must stay above pictures, which is initialised from it.
  const std::filesystem::path folder = test::artFixture("good");
  SvgPictures pictures{folder};
  Library library;
};

TEST_F(GoodLibrary, HoldsEverySymbolOfEveryFile) {
  EXPECT_THAT(library.names(), ElementsAre("Kitchen", "Note", "Plate", "Pot", "Step2", "Step3",
                                           "Step4", "Title", "Tomato", "hitZone"));
}

TEST_F(GoodLibrary, PictureBoxesAreMovedByTheirOrigin) {
  const auto tomato = std::dynamic_pointer_cast<Picture>(library.create("Tomato"));
  ASSERT_TRUE(tomato);
  EXPECT_EQ(tomato->source(), "pictures/tomato.svg");
  // The box is 40 wide and 30 high, and the origin puts the local (0, 0) at the middle of its
  // bottom edge.
  EXPECT_EQ(tomato->box(), (Rect{-20, -30, 20, 0}));
  // Without a viewBox the box is the SVG's size, from its own (0, 0).
  const auto pot = std::dynamic_pointer_cast<Picture>(library.create("Pot"));
  ASSERT_TRUE(pot);
  EXPECT_EQ(pot->box(), (Rect{0, 0, 60, 50}));
}

TEST_F(GoodLibrary, ShapesKeepKindBoxAndFill) {
  const auto plate = std::dynamic_pointer_cast<Shape>(library.create("Plate"));
  ASSERT_TRUE(plate);
  EXPECT_EQ(plate->kind(), Shape::Kind::Ellipse);
  EXPECT_EQ(plate->box(), (Rect{-40, -20, 40, 20}));
  // Colour and opacity are kept apart: the fill is a plain 0xRRGGBB number, and hitZone below is
  // black with alpha 0, so it has a box but shows nothing.
  EXPECT_EQ(plate->fillColor(), 0x3366ccu);
  EXPECT_EQ(plate->fillAlpha(), 1);
  const auto zone = std::dynamic_pointer_cast<Shape>(library.create("hitZone"));
  ASSERT_TRUE(zone);
  EXPECT_EQ(zone->kind(), Shape::Kind::Rectangle);
  EXPECT_EQ(zone->fillColor(), 0x000000u);
  EXPECT_EQ(zone->fillAlpha(), 0);
}

TEST_F(GoodLibrary, TextsTakeTheirFormatAndDefaults) {
  const auto title = std::dynamic_pointer_cast<TextField>(library.create("Title"));
  ASSERT_TRUE(title);
  EXPECT_EQ(title->text(), "Brisolde");
  EXPECT_EQ(title->fieldWidth(), 300);
  EXPECT_EQ(title->fieldHeight(), 40);
  EXPECT_EQ(title->format(), (TextFormat{.font = "sans-serif",
                                         .size = 24,
                                         .bold = true,
                                         .color = 0xAA2200,
                                         .align = TextAlign::Centre}));
  EXPECT_TRUE(title->multiline());
  EXPECT_FALSE(title->wordWrap());

  const auto note = std::dynamic_pointer_cast<TextField>(library.create("Note"));
  ASSERT_TRUE(note);
  EXPECT_EQ(note->fieldWidth(), 100);
  EXPECT_EQ(note->fieldHeight(), 20);
  // A text that gives no format members must equal a default TextFormat, whatever those defaults
  // are.
  EXPECT_EQ(note->format(), TextFormat{});
  EXPECT_FALSE(note->multiline());
}

TEST_F(GoodLibrary, ClipHasItsFramesLabelsAndStops) {
  const auto clip = kitchen();
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->totalFrames(), 4);
  EXPECT_EQ(clip->frameOf("start"), 1);
  EXPECT_EQ(clip->frameOf("cook"), 3);
  EXPECT_FALSE(clip->isPlaying()) << "frame 1 is a stop";
  // Leaves the stop on frame 1 by playing from frame 2. Two advances go to 3 and then 4, where the
  // second stop ends the playing.
  clip->gotoAndPlay(2);
  clip->advance();
  clip->advance();
  EXPECT_EQ(clip->currentFrame(), 4);
  EXPECT_FALSE(clip->isPlaying()) << "frame 4 is a stop";
  // Frame 4 has no label of its own, so the label of frame 3 still counts as the current one.
  EXPECT_EQ(clip->currentLabel(), "cook");
}

TEST_F(GoodLibrary, ChildrenStandFromTheBottomUpWithTheirPlacements) {
  const auto clip = kitchen();
  ASSERT_TRUE(clip);
  // These are the children of frame 1; the "each" child adds its first step only on frame 2.
  ASSERT_EQ(clip->numChildren(), 4);
  EXPECT_EQ(clip->childAt(0)->name(), "") << "decoration has no name";
  EXPECT_TRUE(std::dynamic_pointer_cast<Shape>(clip->childAt(0)));
  EXPECT_EQ(clip->childAt(0)->x(), 640);
  EXPECT_EQ(clip->childAt(0)->y(), 600);
  EXPECT_EQ(clip->childAt(1)->name(), "potMc");
  EXPECT_EQ(clip->childAt(2)->name(), "tomatoMc");
  EXPECT_EQ(clip->childAt(3)->name(), "titleMc");

  // "scale" sets both scales; a scaleY given as well wins.
  const auto pot = clip->childByName("potMc");
  EXPECT_EQ(pot->x(), 100);
  EXPECT_EQ(pot->y(), 200);
  EXPECT_EQ(pot->scaleX(), 2);
  EXPECT_EQ(pot->scaleY(), 3);
  clip->gotoAndStop(4);
  EXPECT_FALSE(clip->childByName("potMc")) << "its span ends on frame 3";
}

TEST_F(GoodLibrary, KeyframesChangeOnlyWhatTheyGive) {
  const auto clip = kitchen();
  ASSERT_TRUE(clip);
  // This one pointer is read after every jump below, which works because the child lives on
  // through all four frames and is not created again.
  const auto tomato = clip->childByName("tomatoMc");
  ASSERT_TRUE(tomato);
  EXPECT_EQ(tomato->x(), -89) << "the first keyframe takes the child's own placement";
  clip->gotoAndStop(2);
  EXPECT_EQ(tomato->x(), -39);
  EXPECT_EQ(tomato->rotation(), 45);
  clip->gotoAndStop(4);
  EXPECT_EQ(tomato->x(), 11) << "the last keyframe keeps x from the one before";
  EXPECT_EQ(tomato->rotation(), 90);
  // X is still 11 here while rotation, alpha and visibility are new: what a keyframe leaves out
  // carries on from earlier ones.
  EXPECT_EQ(tomato->alpha(), 0.5);
  EXPECT_FALSE(tomato->visible());
}

TEST_F(GoodLibrary, AWindowStaysAsTheArtSaysWhileTheChildMoves) {
  const auto clip = kitchen();
  ASSERT_TRUE(clip);
  const auto tomato = clip->childByName("tomatoMc");
  ASSERT_TRUE(tomato);
  EXPECT_EQ(tomato->window(), (Rect{-100, -50, 60.5, 20}));
  EXPECT_EQ(clip->childByName("potMc")->window(), std::nullopt);
  clip->gotoAndStop(3);
  EXPECT_EQ(tomato->x(), 11);
  // X went from -89 to 11, a move of 100, and the window's numbers are the same, since they are
  // not changed by the child's placement.
  EXPECT_EQ(tomato->window(), (Rect{-100, -50, 60.5, 20}));
}

TEST_F(GoodLibrary, EachChildShowsOnePerFrame) {
  const auto clip = kitchen();
  ASSERT_TRUE(clip);
  EXPECT_FALSE(clip->childByName("step2Mc"));
  for (int frame = 2; frame <= 4; ++frame) {
    clip->gotoAndStop(frame);
    // Looks for all three steps on each frame, so a step that stays too long is caught as well as
    // one that is missing.
    for (int i = 2; i <= 4; ++i) {
      const auto step = clip->childByName("step" + std::to_string(i) + "Mc");
      EXPECT_EQ(step != nullptr, i == frame) << "step " << i << " on frame " << frame;
      if (!step) continue;
      ASSERT_TRUE(step->asClip());
      EXPECT_EQ(step->asClip()->symbol()->name(), "Step" + std::to_string(i));
      EXPECT_EQ(step->y(), 700);
      // Positions are compared with the tomato's and not with fixed numbers, because potMc leaves
      // after frame 3 and the children above it move down by one.
      const int tomato = clip->childIndex(*clip->childByName("tomatoMc"));
      EXPECT_EQ(clip->childIndex(*step), tomato + 1) << "above the tomato";
      EXPECT_EQ(clip->childIndex(*clip->childByName("titleMc")), tomato + 2) << "below the title";
    }
  }
}

TEST(ArtLoad, KeepsTheSymbolsALibraryHadBefore) {
  const auto folder = test::artFixture("good");
  SvgPictures pictures(folder);
  Library library;
  // Added before loading, under a name the folder does not use; a name in both would be refused.
  library.add("Extra", ShapeArt{});
  const ArtLoad loaded = loadArt(folder, pictures, library);
  EXPECT_TRUE(loaded.ok);
  EXPECT_TRUE(library.find("Extra"));
  EXPECT_TRUE(library.find("Kitchen"));
}

}  // namespace
}  // namespace rt
