// The final screen and the picture the child keeps of the dish, played through the driver: the
// file is a real JPEG in the device's pictures folder.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

#include "app/headless_game.h"
#include "runtime/image/image_codec.h"
#include "tests/decorating/decorating_player.h"

namespace decorating::test {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

// What a JPEG file says of itself: its frame marker (0xC0 baseline) and size, and whether every
// quantisation step is 1, as at quality 100.
struct JpegFacts {
  int frameMarker = 0;
  int width = 0;
  int height = 0;
  bool finestSteps = true;
};

JpegFacts factsOf(const Bytes& file) {
  JpegFacts facts;
  std::size_t at = 2;  // after SOI
  while (at + 4 <= file.size() && file[at] == 0xFF) {
    const int marker = file[at + 1];
    const std::size_t length = std::size_t(file[at + 2]) << 8 | file[at + 3];
    const std::size_t body = at + 4;
    if (marker == 0xDA) break;  // the scan: the headers are over
    if (marker == 0xDB) {
      for (std::size_t i = body; i < at + 2 + length;) {
        const bool wide = file[i] >> 4;
        for (int k = 0; k < 64; ++k)
          facts.finestSteps =
              facts.finestSteps &&
              (wide ? (file[i + 1 + 2 * k] << 8 | file[i + 2 + 2 * k]) : file[i + 1 + k]) == 1;
        i += 1 + (wide ? 128 : 64);
      }
    }
    if (marker >= 0xC0 && marker <= 0xC3 && facts.frameMarker == 0) {
      facts.frameMarker = marker;
      facts.height = file[body + 1] << 8 | file[body + 2];
      facts.width = file[body + 3] << 8 | file[body + 4];
    }
    at += 2 + length;
  }
  return facts;
}

// A game on the final screen; `decorated` lays the pieces and three decorations first.
void toTheFinalScreen(PlayedGame& game, bool decorated) {
  intoTheDecorating(game);
  if (decorated) {
    layBothPieces(game);
    for (const int category : {1, 3, 6}) {
      openCategory(game, category);
      decorate(game, category, 4);
      closeCategory(game);
    }
  }
  game.waitForZoomIn("showbut");
  game.tap("showbut");
  ASSERT_EQ(game.scene(), "finalPage");
  game.waitForStill("saveBut");
}

// Saves the dish and answers the file the device wrote.
std::optional<std::filesystem::path> save(PlayedGame& game) {
  game.tap("saveBut");
  return game.game().platform().pictureSaver().lastSaved();
}

rt::Image pictureOf(const std::filesystem::path& file) {
  return rt::decodeImage(readFile(file)).value_or(rt::Image{});
}

TEST(FinalScreen, TheEntryShowsTheDishWithItsCaptionSparkleAndButtons) {
  PlayedGame game;
  toTheFinalScreen(game, false);
  EXPECT_TRUE(game.visible("finaltextS1"));
  EXPECT_TRUE(game.playing("starMc"));
  for (const char* button : {"saveBut", "replayBut", "moregames4"})
    EXPECT_TRUE(game.buttonMode(button)) << button;
  EXPECT_TRUE(game.visible("bgMc.plateMc"));
}

TEST(FinalScreen, TheBareDishIsSavedAsABaselineQuality100PictureOnWhite) {
  PlayedGame game;
  toTheFinalScreen(game, false);
  const auto file = save(game);
  ASSERT_TRUE(file);
  EXPECT_EQ(file->filename(), "Brisolde.jpg");
  const Bytes bytes = readFile(*file);
  const JpegFacts facts = factsOf(bytes);
  EXPECT_EQ(facts.frameMarker, 0xC0) << "baseline";
  EXPECT_EQ(facts.width, 1280);
  EXPECT_EQ(facts.height, 720);
  EXPECT_TRUE(facts.finestSteps) << "quality 100";
  const rt::Image picture = pictureOf(*file);
  ASSERT_EQ(picture.width, 1280);
  // The dish's group has nothing in the top corner: white there, not the room behind it.
  const std::uint32_t corner = picture.at(4, 4);
  for (const int shift : {0, 8, 16})
    EXPECT_GE((corner >> shift) & 0xFF, 250u);
}

TEST(FinalScreen, TwoSavesKeepTwoPicturesAndLoseNeither) {
  PlayedGame game;
  toTheFinalScreen(game, true);
  const auto first = save(game);
  const auto second = save(game);
  ASSERT_TRUE(first && second);
  EXPECT_NE(*first, *second);
  EXPECT_EQ(second->filename(), "Brisolde-2.jpg");
  EXPECT_EQ(readFile(*first), readFile(*second)) << "the same dish twice";
}

TEST(FinalScreen, ThePictureIsTheSameOnAScreenOfAnotherShape) {
  PlayedGame wide;
  toTheFinalScreen(wide, true);
  PlayedGame squarer({.screenWidth = 1024, .screenHeight = 768});
  toTheFinalScreen(squarer, true);
  const auto a = save(wide);
  const auto b = save(squarer);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(readFile(*a), readFile(*b));
}

TEST(FinalScreen, DecorationsChangeThePictureOnlyWhereTheyAre) {
  PlayedGame bare;
  toTheFinalScreen(bare, false);
  PlayedGame decorated;
  toTheFinalScreen(decorated, true);
  const auto plateBounds = *decorated.object("bgMc.plateMc").bounds;
  const auto a = save(bare);
  const auto b = save(decorated);
  ASSERT_TRUE(a && b);
  const rt::Image before = pictureOf(*a);
  const rt::Image after = pictureOf(*b);
  ASSERT_EQ(before.pixels.size(), after.pixels.size());
  int changedOnPlate = 0;
  int changedElsewhere = 0;
  for (int y = 0; y < after.height; ++y) {
    for (int x = 0; x < after.width; ++x) {
      if (before.at(x, y) == after.at(x, y)) continue;
      const bool onPlate = x >= plateBounds.left - 8 && x <= plateBounds.right + 8 &&
                           y >= plateBounds.top - 8 && y <= plateBounds.bottom + 8;
      ++(onPlate ? changedOnPlate : changedElsewhere);
    }
  }
  EXPECT_GT(changedOnPlate, 1000);
  EXPECT_EQ(changedElsewhere, 0);
}

}  // namespace
}  // namespace decorating::test
