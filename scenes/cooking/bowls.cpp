// Four bowls stirred in turn with one tool that has its rest beside them: an ingredient in, the
// tool in, a stroke, the tool back on its rest, the bowl poured into its receiver.
#include "scenes/cooking/cooking_scene.h"

namespace cooking {

using shell::X;

// Adds the rows from funT18 up to funT51, which hands on to funT52. Within a turn, a step offers a
// thing, its press carries it, and its accepted drop calls the next step: funT29 offers 23, zone
// 22 carries 105, zone 23 takes it, funT30 follows. Guide frames are one higher than the zone they
// point at, so offer(23) is answered by zone 22 and guide(24) by zone 23.
void CookingScene::bowls() {
  // Counter frame 4 serves the first bowl and frame 5 the other three. Items 8, 9 and 10 take
  // turns there, so item 8 alone starts shown, while each turn's pair (11 and 12, 13 and 14, 15
  // and 16) waits at -1200 and 1600 until its steps slide it in. A bowl's last row is the only way
  // on from its stirring: CookingBowl1 stops at frame 10 and calls funT24. If that frame moves in
  // the art, the row must move with it, or the sequence waits there.
  clips({
      {"CookingCounter", 4, {setX(item(5), 1600), setX(item(6), 1600), frame(item(7), 3)}},
      {"CookingCounter",
       5,
       {hide(item(5)), show(item(8)), hide(item(9)), hide(item(10)), setX(item(12), 1600),
        setX(item(11), -1200), setX(item(13), -1200), setX(item(14), 1600), setX(item(15), -1200),
        setX(item(16), 1600)}},
      // Each bowl's stirring ends by going on.
      {"CookingBowl1", 6, {mixsound}},
      {"CookingBowl1", 10, {stop, step("funT24")}},
      {"CookingBowl2", 5, {mixsound}},
      {"CookingBowl2", 8, {stop, step("funT32")}},
      {"CookingBowl3", 5, {mixsound}},
      {"CookingBowl3", 9, {stop, step("funT40")}},
      {"CookingBowl4", 5, {mixsound}},
      {"CookingBowl4", 8, {stop, step("funT48")}},
  });
  // The key is the frame dragarr1 has during the stroke. funT23 sets it to 2 and carries 102, so
  // the completed stroke plays a1 on item 5; funT31, funT39 and funT47 do the same with 3, 4 and
  // 5. Both numbers must change together.
  strokes({
      {2, {plays(item(5), "a1")}},
      {3, {plays(item(8), "a1")}},
      {4, {plays(item(9), "a1")}},
      {5, {plays(item(10), "a1")}},
  });

  // A step that changes the counter's frame does so before it slides, as the rows of that frame
  // park the items: funT27 sets frame 5, which puts item 11 at -1200, then slides it to -283.
  // Turns 3 and 4 stay on frame 5 and swap the bowl by hide and show. The chain of after(500)
  // pauses at each offer until the child acts, while the carry(102) steps put the tool on the
  // finger without a press.
  steps({
      {"funT18",
       {dressupsound, frame("thingsMc", 4), slide(item(5), X(-14)), after(500, "funT19")}},
      {"funT19", {dressupsound, slide(item(6), X(391)), after(500, "funT20")}},
      {"funT20", {offer(15)}},
      {"funT21", {offer(16)}},
      {"funT22", {offer(18)}},
      {"funT23", {frame("dragarr1", 2), carry(102)}},
      {"funT24", {offer(20)}},
      {"funT25", {offer(21)}},
      {"funT26",
       {dressupsound, slide(item(6), X(1600)), slide(item(4), X(-1300)), after(500, "funT27")}},
      {"funT27",
       {dressupsound, frame("thingsMc", 5), slide(item(11), X(-283)), after(500, "funT28")}},
      {"funT28", {dressupsound, slide(item(12), X(393)), after(500, "funT29")}},
      {"funT29", {offer(23)}},
      {"funT30", {offer(25)}},
      {"funT31", {frame("dragarr1", 3), carry(102)}},
      {"funT32", {offer(26)}},
      {"funT33", {offer(27)}},
      {"funT34",
       {dressupsound, slide(item(12), X(1600)), slide(item(11), X(-1300)), after(500, "funT35")}},
      {"funT35",
       {dressupsound, hide(item(8)), show(item(9)), slide(item(13), X(-283)),
        after(500, "funT36")}},
      {"funT36", {dressupsound, slide(item(14), X(397)), after(500, "funT37")}},
      {"funT37", {offer(29)}},
      {"funT38", {offer(30)}},
      {"funT39", {frame("dragarr1", 4), carry(102)}},
      {"funT40", {offer(31)}},
      {"funT41", {offer(32)}},
      {"funT42",
       {dressupsound, slide(item(14), X(1600)), slide(item(13), X(-1300)), after(500, "funT43")}},
      {"funT43",
       {dressupsound, hide(item(9)), show(item(10)), slide(item(15), X(-283)),
        after(500, "funT44")}},
      {"funT44", {dressupsound, slide(item(16), X(397)), after(500, "funT45")}},
      {"funT45", {offer(33)}},
      {"funT46", {offer(34)}},
      {"funT47", {frame("dragarr1", 5), carry(102)}},
      {"funT48", {offer(35)}},
      {"funT49", {offer(36)}},
      {"funT50",
       {dressupsound, slide(item(16), X(1600)), slide(item(15), X(-1300)), after(500, "funT51")}},
      {"funT51",
       {dressupsound, fadeOut(item(10), 0.5), fadeOut(item(7), 0.5), after(500, "funT52")}},
  });

  // A press sets the art to match what is now on the finger. Item 7, the rest, is at frame 1 with
  // the tool on it, at 3 without it, and at 2 while it waits for the tool to come back: zone 17
  // takes the tool and sets 3, zone 19 lifts it from the bowl and sets 2. The carried number picks
  // the row in the drops below, and the numbers do not follow the order of play: turn 2 goes 105,
  // 107, 108, 106.
  presses({
      {zone(14), {carry(99, clicksound), guideOff, frame(item(7), 2), frame(item(5), 2)}},
      {zone(15), {carry(100, clicksound), guide(17), frame(item(4), 1)}},
      {zone(17), {carry(101, clicksound), guide(19), frame(item(7), 3)}},
      {zone(19), {carry(103, clicksound), guideOff, frame(item(5), "end1"), frame(item(7), 2)}},
      {zone(20), {carry(104, clicksound), guide(22), frame(item(5), "end2")}},
      {zone(22), {carry(105, clicksound), guide(24), frame(item(11), 2)}},
      {zone(24), {carry(107, clicksound), guide(17), frame(item(7), 3)}},
      {zone(25), {carry(108, clicksound), guideOff, frame(item(8), "end1"), frame(item(7), 2)}},
      {zone(26), {carry(106, clicksound), guide(28), frame(item(8), "end2")}},
      {zone(28), {carry(109, clicksound), guide(24), frame(item(13), 2)}},
      {zone(29), {carry(110, clicksound), guide(17), frame(item(7), 3)}},
      {zone(30), {carry(111, clicksound), guideOff, frame(item(9), "end1"), frame(item(7), 2)}},
      {zone(31), {carry(112, clicksound), guide(28), frame(item(9), "end2")}},
      {zone(32), {carry(113, clicksound), guide(24), frame(item(15), 2)}},
      {zone(33), {carry(114, clicksound), guide(17), frame(item(7), 3)}},
      {zone(34), {carry(115, clicksound), guideOff, frame(item(10), "end1"), frame(item(7), 2)}},
      {zone(35), {carry(116, clicksound), guide(28), frame(item(10), "end2")}},
  });

  using shell::putBack;
  using shell::staysCarried;
  // The number given to putBack is the offer that led to the press, and its acts undo what the
  // press changed: a refused 99 goes back to offer 15 with item 5 at frame 1 and item 7 at 3, as
  // they were before zone 14 was pressed. A frame changed in a press therefore needs its match
  // here. In turns 2 to 4 the tool on its way back to the rest stays on the finger, so those rows
  // have nothing to undo.
  drops({
      // Turn 1: the tool out of the bowl onto its rest, the egg in, the tool in, back, poured.
      {99, item(7), accepted({frame(item(5), 2), guideOff, frame(item(7), 1)}, "funT21"),
       putBack(15, {frame(item(5), 1), frame(item(7), 3)})},
      {100, zone(16), accepted({frame(item(4), 1), guideOff, frame(item(5), 3)}, "funT22"),
       putBack(16, {frame(item(4), 2), frame(item(5), 2)})},
      {101, zone(18), accepted({frame(item(7), 3), guideOff, frame(item(5), 4)}, "funT23"),
       putBack(18, {frame(item(7), 1)})},
      {103, item(7), accepted({frame(item(5), "end1"), guideOff, frame(item(7), 1)}, "funT25"),
       putBack(20, {frame(item(5), "end"), frame(item(7), 3)})},
      {104, zone(21), accepted({frame(item(5), "end2"), guideOff, frame(item(6), 2)}, "funT26"),
       putBack(21, {frame(item(5), "end1")})},
      // Turn 2.
      {105, zone(23), accepted({frame(item(11), 2), guideOff, frame(item(8), 2)}, "funT30"),
       putBack(23, {frame(item(11), 1)})},
      {107, zone(16), accepted({frame(item(7), 3), guideOff, frame(item(8), 3)}, "funT31"),
       putBack(25, {frame(item(7), 1)})},
      {108, item(7), accepted({frame(item(8), "end1"), guideOff, frame(item(7), 1)}, "funT33"),
       staysCarried},
      {106, zone(27), accepted({frame(item(8), "end2"), guideOff, frame(item(12), 2)}, "funT34"),
       putBack(27, {frame(item(8), "end1")})},
      // Turn 3.
      {109, zone(23), accepted({frame(item(13), 2), guideOff, frame(item(9), 2)}, "funT38"),
       putBack(29, {frame(item(13), 1)})},
      {110, zone(16), accepted({frame(item(7), 3), guideOff, frame(item(9), 3)}, "funT39"),
       putBack(30, {frame(item(7), 1)})},
      {111, item(7), accepted({frame(item(9), "end1"), guideOff, frame(item(7), 1)}, "funT41"),
       staysCarried},
      {112, zone(27), accepted({frame(item(9), "end2"), guideOff, frame(item(14), 2)}, "funT42"),
       putBack(32, {frame(item(9), "end1")})},
      // Turn 4.
      {113, zone(23), accepted({frame(item(15), 2), guideOff, frame(item(10), 2)}, "funT46"),
       putBack(33, {frame(item(15), 1)})},
      {114, zone(16), accepted({frame(item(7), 3), guideOff, frame(item(10), 3)}, "funT47"),
       putBack(34, {frame(item(7), 1)})},
      {115, item(7), accepted({frame(item(10), "end1"), guideOff, frame(item(7), 1)}, "funT49"),
       staysCarried},
      {116, zone(27), accepted({frame(item(10), "end2"), guideOff, frame(item(16), 2)}, "funT50"),
       putBack(36, {frame(item(10), "end1")})},
  });
}

}  // namespace cooking
