#pragma once

#include <gtest/gtest.h>

#include <string>

#include "tests/support/played_game.h"

namespace decorating::test {

using app::test::Place;
using app::test::PlayedGame;
using app::test::Value;

inline const std::string plate = "bgMc.plateMc";

inline std::string layer(int category) {
  return plate + ".deco" + std::to_string(category);
}
inline std::string piecePlace(int k) {
  return plate + ".thin" + std::to_string(k);
}
inline std::string inPanel(int k) {
  return "subPanel.Mj" + std::to_string(k);
}
inline std::string strip(int category) {
  return "subiconMc.Mk" + std::to_string(category);
}
inline std::string option(int category, int k) {
  return strip(category) + "." + std::string(2, static_cast<char>('a' + category - 1)) +
         std::to_string(k);
}

// A game in the decorating scene, its entrance over: the piece panel has come down.
inline void intoTheDecorating(PlayedGame& game) {
  game.toMap();
  game.enter("page3");
  game.waitForY("subPanel", 51);
}

// A piece lifted from the panel and let go over `to`.
inline void layPiece(PlayedGame& game, int k, std::string_view to) {
  game.press(inPanel(k));
  game.move(to);
  game.release();
}

// Both pieces on their places; the category menu has come down.
inline void layBothPieces(PlayedGame& game) {
  for (const int k : {1, 2}) {
    game.press(inPanel(k));
    game.move(piecePlace(k));  // its outline shows while it is carried
    game.release();
  }
  game.waitForY("iconMc", 79);
}

// The category strip on the page that holds `category`, standing still.
inline void toCategoryPage(PlayedGame& game, int category) {
  const bool second = category > 3;
  if (second == (game.x("iconMc.Mk1") == -582)) return;
  game.tap(second ? "iconMc.Nooo1" : "iconMc.booo1");
  game.waitForX("iconMc.Mk1", second ? -582 : -62);
}

// The option menu of `category` opened from the category menu, flown in.
inline void openCategory(PlayedGame& game, int category) {
  game.waitForY("iconMc", 79);
  game.waitForStill("iconMc");
  toCategoryPage(game, category);
  game.tap("iconMc.Mk1.butM" + std::to_string(category));
  game.waitForStill("subiconMc");
}

// Back to the categories.
inline void closeCategory(PlayedGame& game) {
  game.tap("subiconMc.clsbtn");
  game.waitForStill("iconMc");
}

// The option strip paged on once (`forward`) or back, and standing still again.
inline void page(PlayedGame& game, int category, bool forward) {
  game.tap(std::string(forward ? "subiconMc.No" : "subiconMc.bo") + std::to_string(category));
  game.waitForStill(strip(category));
}

// Option `k` of the open category dragged onto the plate (or over `to`), paging to it first.
inline void decorate(PlayedGame& game, int category, int k, std::string_view to = plate) {
  const int wanted = (k - 1) / 2;  // its page
  static const double firstStops[] = {536, 532, 529, 529, 499, 518};
  int at = game.x(strip(category)) == firstStops[category - 1] ? 0 : -1;
  if (at < 0) {
    // Middle or last: the previous button is live on both, the next only on the middle.
    at = game.frame("subiconMc.No" + std::to_string(category)) == 1 ? 1 : 2;
  }
  for (; at < wanted; ++at)
    page(game, category, true);
  for (; at > wanted; --at)
    page(game, category, false);
  game.press(option(category, k));
  game.move(to);
  game.release();
}

}  // namespace decorating::test
