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
inline void stir(PlayedGame& game, int tool = 102) {
  game.waitForFrame("dragMc", tool);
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

// One move of the finger, in one step: what a stroke or a rub counts.
inline void moveOnce(PlayedGame& game, Place place) {
  game.raw(R"({"cmd":"move","x":)" + std::to_string(place.x) + R"(,"y":)" +
           std::to_string(place.y) + "}");
}

// The second pot and the second pan; eleven drops, two strokes, five taps.
inline void playSecondPot(PlayedGame& game) {
  tapZone(game, 49);          // the burner on
  tapZone(game, 50);          // the packet opened
  carry(game, 51, zone(39));  // and emptied into the pot: the second timer runs
  take(game, 52);             // the side bowl's tool, picked up
  stir(game, 126);
  carry(game, 53, zone(39));  // the side bowl poured into the pot
  tapZone(game, 54);          // the next ingredient opened
  carry(game, 55, zone(39));
  carry(game, 56, zone(39));
  carry(game, 57, zone(39));  // the tool laid into the pot
  stir(game);
  tapZone(game, 58);          // the burner off
  carry(game, 59, zone(60));  // the pot poured into the bowl
  carry(game, 61, zone(62));  // the second pan set on the stove
  tapZone(game, 63);          // the burner on
  for (const int ingredient : {64, 65, 66})
    carry(game, ingredient, zone(67));  // the third timer runs after the last
  tapZone(game, 68);                    // the burner off
  carry(game, 69, item(40));            // the pan emptied onto the plate
}

// Lets the loaded tool go over the dish, and (but after the last load) the empty tool over the
// pot of sheets; three loads a stack.
inline void stack(PlayedGame& game, int toolZone, int firstLoaded) {
  carry(game, toolZone, zone(73));  // the tool to the pot: it lifts two sheets
  for (int load = 0; load < 3; ++load) {
    game.waitForFrame("dragMc", firstLoaded + 2 * load, PlayedGame::kWaitMs);
    game.move(zone(71));
    game.release();  // two sheets on the dish
    if (load == 2) break;
    game.move(zone(73));
    game.release();  // the empty tool to the pot again
  }
}

// The baking dish built up; twenty-two drops.
inline void playLayering(PlayedGame& game) {
  carry(game, 70, zone(71));  // the first spread
  stack(game, 72, 139);
  carry(game, 74, zone(71));  // the cream
  stack(game, 75, 147);
  carry(game, 76, zone(71));  // the cream again
  stack(game, 77, 153);
  carry(game, 78, zone(71));  // the topping
}

// Into the oven and switched on, up to the close-up's opening; two drops, four taps.
inline void playIntoTheOven(PlayedGame& game) {
  carry(game, 79, item(48));  // the kitchen's oven onto the counter
  tapZone(game, 80);          // its door open
  carry(game, 82, zone(80));  // the dish in
  tapZone(game, 83);          // the door closed
  tapZone(game, 81);          // the oven on
  tapZone(game, 84);          // the washing-up close-up opens
}

// Rubs over the sink, one move at a time, until the tool is let go.
inline void rub(PlayedGame& game, int tool) {
  game.waitForFrame("dragMc", tool);
  const Place sink = game.middle(zone(86));
  for (int move = 0; move < 200 && game.frame("dragMc") == tool; ++move)
    moveOnce(game, {sink.x + (move % 2 ? 6 : -6), sink.y});
}

// A dirty dish into the sink, and the spray onto it once the tool tray, showing `tools`, is up.
inline void spray(PlayedGame& game, int dirty, int tools = 2) {
  carry(game, dirty, zone(86));
  game.waitForFrame("iconM.Ic1", tools);
  game.waitForY("iconM", 646);
  game.press("iconM.Ic1");
  game.move(zone(86));
  game.release();
}

// The sponge taken from the tray and rubbed over the sink until it is let go.
inline void scrub(PlayedGame& game, int tools = 2) {
  game.waitForFrame("iconM.Ic2", tools);
  game.press("iconM.Ic2");
  rub(game, game.frame("dragMc"));
}

// The four dishes washed; twelve drops.
inline void playWashingUp(PlayedGame& game) {
  const struct {
    int dirty, tools, tapOn, tapOff, clean;
  } turns[] = {
      {85, 2, 87, 89, 90}, {91, 5, 92, 93, 94}, {95, 6, 96, 97, 98}, {99, 7, 100, 101, 102}};
  for (const auto& turn : turns) {
    spray(game, turn.dirty, turn.tools);
    scrub(game, turn.tools);
    tapZone(game, turn.tapOn);  // rinsed under the tap
    rub(game, game.frame("dragMc"));
    tapZone(game, turn.tapOff);
    carry(game, turn.clean, zone(88));  // clean onto the rack
  }
}

// Out of the oven and served, up to the closing panel; three drops, four taps.
inline void playServing(PlayedGame& game) {
  game.waitForY("panelF", 627);  // the end panel has come up
  game.tap("panelF.nextBtnM");   // the close-up closes
  tapZone(game, 103);            // the oven off
  tapZone(game, 104);            // its door open
  carry(game, 105, item(49));    // the baked dish onto the board
  tapZone(game, 106);            // the door closed
  carry(game, 107, zone(108));   // the serving tool into the dish
  game.waitForFrame("dragMc", 183);
  game.move(zone(109));  // the portion onto the plate
  game.release();
}

}  // namespace cooking::test
