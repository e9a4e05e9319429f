#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "tests/support/played_game.h"

namespace cooking::test {

using app::test::Place;
using app::test::PlayedGame;
using app::test::Value;
using Caller = PlayedGame::Caller;

// The guide's zone k.
inline std::string zone(int k) {
  return "arrowMc.hitEc" + std::to_string(k);
}
// The counter's item n.
inline std::string item(int n) {
  return "thingsMc.itemMc" + std::to_string(n);
}
inline std::string item(int n, const std::string& child) {
  return item(n) + "." + child;
}

// Whether `assets` holds `asset`.
inline bool contains(const std::vector<std::string>& assets, std::string_view asset) {
  return std::find(assets.begin(), assets.end(), asset) != assets.end();
}

// A game in the kitchen, the welcome panel up and closed: the pot is about to come.
inline void intoTheKitchen(PlayedGame& game) {
  game.toMap();
  game.enter("page2");
  game.waitForZoomIn("finaltext");
  game.tap("finaltext.nextBtnMc22");
}

// Waits until the guide offers zone k, then presses it.
inline void take(PlayedGame& game, int k, Caller caller = Caller::current()) {
  game.waitForButtonMode(zone(k), true, PlayedGame::kWaitMs, caller);
  game.press(zone(k));
}
// Takes what zone k offers and lets it go over `to`.
inline void carry(PlayedGame& game, int k, const std::string& to,
                  Caller caller = Caller::current()) {
  take(game, k, caller);
  game.move(to);
  game.release();
}
// A tap on zone k once it is offered.
inline void tapZone(PlayedGame& game, int k, Caller caller = Caller::current()) {
  take(game, k, caller);
  game.release();
}

// A stroke with the stirring tool already on the finger: a press (it arms the stroke), a move
// onto the stroke guide's start zone, into its end zone, and once more inside it.
inline void stir(PlayedGame& game) {
  game.waitForFrame("dragMc", 102);
  const Place start = game.middle("dragarr1.arrowhit1");
  const Place end = game.middle("dragarr1.arrowhit4");
  game.press("dragarr1.arrowhit1");
  game.moveTo({start.x + 2, start.y + 2});
  game.moveTo(end);
  game.moveTo({end.x + 2, end.y + 2});
  game.release();
}

// The pot, from its arrival to its last step; its eight drops and three taps.
inline void playPot(PlayedGame& game) {
  carry(game, 1, item(3));  // the lid off, onto its place
  for (const int thing : {2, 4, 5, 6})
    carry(game, thing, zone(3));  // the four things into the pot, in order
  carry(game, 7, zone(3));        // the lid back on
  tapZone(game, 8);               // the burner on: the first timer runs
  tapZone(game, 9);               // and off, once the timer has ended
  carry(game, 10, item(3));       // the lid off again
  carry(game, 11, zone(12));      // the cooked egg into the bowl
  tapZone(game, 13);              // and tapped there
}

// The four bowls; seventeen drops and four strokes.
inline void playBowls(PlayedGame& game) {
  carry(game, 14, item(7));   // the tool out of the first bowl onto its rest
  carry(game, 15, zone(16));  // the egg in
  carry(game, 17, zone(18));  // the tool in
  stir(game);
  carry(game, 19, item(7));   // the tool back
  carry(game, 20, zone(21));  // poured
  for (const auto& turn :
       {std::array{22, 24, 25, 26}, std::array{28, 29, 30, 31}, std::array{32, 33, 34, 35}}) {
    carry(game, turn[0], zone(23));  // the ingredient in
    carry(game, turn[1], zone(16));  // the tool in
    stir(game);
    carry(game, turn[2], item(7));   // the tool back
    carry(game, turn[3], zone(27));  // poured
  }
}

// The first pan; eight drops, one stroke and three taps.
inline void playFirstPan(PlayedGame& game) {
  tapZone(game, 36);  // the burner on
  tapZone(game, 37);  // the first ingredient opened
  carry(game, 38, zone(39));
  for (const int ingredient : {40, 41, 42, 43, 44})
    carry(game, ingredient, zone(39));  // each once the pan has cooked the one before
  carry(game, 45, zone(39));            // the tool laid in
  stir(game);
  tapZone(game, 46);          // the burner off
  carry(game, 47, zone(48));  // the pan poured into the bowl
}

}  // namespace cooking::test
