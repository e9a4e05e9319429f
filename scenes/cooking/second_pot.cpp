// The second pot and the second pan, on the first pan's stove: the packet, the second timer, a
// side bowl stirred and poured in, two more ingredients and a stroke; the pot poured out, a pan
// set on the stove, three ingredients, the third timer, the pan emptied onto a plate.
#include "scenes/cooking/cooking_scene.h"

namespace cooking {

using shell::X;

// The same stove, item 18, serves first the pot, item 27, and then the pan, item 36. Presses,
// drops, animations and steps hand control to one another, with two timers and two stirring
// strokes as extra links. It starts at funT79 and ends with funT119, which clears the stove away
// and names layering's funT120.
void CookingScene::secondPot() {
  // The pot and the pan each have one long clip, cut into stretches by stops. Most stops also run
  // the next step: label a3's stretch halts at 178 and runs funT89. Frame 101 of the pot and 199
  // of the pan stop without a step, because the timers continue play there; adding one would give
  // the scene two ways on. The channel stops at 243, 406 and 40 come before or with the halt, so
  // that a longer sound does not outlast its action.
  clips({
      {"CookingCounter",
       9,
       {setX(item(30), -1000), setX(item(28), 1500), setX(item(29), 1500), hide(item(36))}},
      {"CookingCounter", 10, {setX(item(31), 1600), setX(item(32), -900), setX(item(33), -900)}},
      {"CookingCounter", 11, {setX(item(34), 1500), setX(item(35), -1000)}},
      {"CookingCounter",
       12,
       {setX(item(37), 1200), setX(item(38), -1200), setX(item(39), -1200), frame(item(40), 3)}},
      // The pot's cooking, ingredient by ingredient.
      {"CookingPot2", 11, {mixsound}},
      {"CookingPot2", 27, {stop, step("funT85")}},
      {"CookingPot2", 101, {stop}},
      {"CookingPot2", 133, {mixsound}},
      {"CookingPot2", 147, {mixsound}},
      {"CookingPot2", 162, {mixsound}},
      {"CookingPot2", 178, {stop, step("funT89")}},
      {"CookingPot2", 212, {teapoursound}},
      {"CookingPot2", 243, {stopChannel(timesoundChannel)}},
      {"CookingPot2", 249, {stop, step("funT96")}},
      {"CookingPot2", 263, {mixsound}},
      {"CookingPot2", 274, {mixsound}},
      {"CookingPot2", 285, {mixsound}},
      {"CookingPot2", 292, {mixsound}},
      {"CookingPot2", 302, {stop, step("funT97")}},
      {"CookingPot2", 306, {mixersound}},
      {"CookingPot2", 406, {stopChannel(watersoundChannel), stop, step("funT99")}},
      {"CookingSideBowl", 5, {mixsound}},
      {"CookingSideBowl", 10, {stop, step("funT88")}},
      {"CookingPotIngredientOpening", 3, {mixsound}},
      {"CookingPotIngredientOpening", 10, {stop, step("funT95")}},
      {"CookingPotBowl", 14, {mixsound}},
      {"CookingPotBowl", 23, {mixsound}},
      {"CookingPotBowl", 32, {mixsound}},
      {"CookingPotBowl", 38, {stop, step("funT105")}},
      // The second pan's.
      {"CookingPan2", 14, {teapoursound}},
      {"CookingPan2", 40, {stopChannel(timesoundChannel)}},
      {"CookingPan2", 44, {stop, step("funT112")}},
      {"CookingPan2", 60, {mixsound}},
      {"CookingPan2", 69, {mixsound}},
      {"CookingPan2", 80, {mixsound}},
      {"CookingPan2", 87, {mixsound}},
      {"CookingPan2", 93, {stop, step("funT113")}},
      {"CookingPan2", 101, {mixsound}},
      {"CookingPan2", 111, {mixsound}},
      {"CookingPan2", 118, {stop, step("funT114")}},
      {"CookingPan2", 199, {stop}},
  });
  // While the pot or the pan cooks on, the timer alone says when play goes on.
  timer("CookingTimer2", "funT87", "funT86");
  // The step for the timer's end comes first and the cooking step second. Here funT115 plays the
  // pan's a4, while funT116 puts the timer away and offers the switch; swapped, the timer would be
  // dismissed by the wrong step.
  timer("CookingTimer3", "funT116", "funT115");
  // Rows are matched by the frame dragarr1 shows when the stroke completes. Frame 7, set by the
  // press on zone(52), runs item 28 from frame 2, which leads to funT88; frame 8, set by funT98,
  // plays the pot's a7, which leads to funT99. strokeMoved releases the tool and resets the guide
  // even if no row matches, so a guide frame without a row would end the stroke with nothing to
  // continue play.
  strokes({{7, {playsFrom(item(28), 2)}}, {8, {plays(item(27), "a7")}}});

  // Several steps end with neither an offer nor a delay, and something else continues from them:
  // funT85 and funT114 bring up a timer, funT86 and funT115 start cooking under it, and funT98
  // hands over tool 102 for a stroke. Ingredients hidden by their press are shown again once their
  // animation is over, before they slide off, as item 28 is in funT89 and funT90. Each new set of
  // items needs thingsMc on its frame, 9 to 12, before its slides.
  steps({
      {"funT79",
       {dressupsound, frame("thingsMc", 9), slide(item(30), X(-334)), after(500, "funT80")}},
      {"funT80", {dressupsound, slide(item(28), X(355)), after(500, "funT81")}},
      {"funT81", {dressupsound, slide(item(29), X(426)), after(500, "funT82")}},
      {"funT82", {offer(50)}},
      {"funT83", {offer(51)}},
      {"funT84", {offer(52)}},
      {"funT85", {dressupsound, frame("timerMc", 3), zoomIn("timerMc", 1)}},
      {"funT86", {plays(item(27), "a2")}},
      {"funT87", {dressupsound, zoomOut("timerMc", 1), offer(53)}},
      {"funT88", {show(item(29)), offer(54)}},
      {"funT89", {show(item(28)), after(500, "funT90")}},
      {"funT90",
       {dressupsound, slide(item(28), X(1300)), slide(item(29), X(1300)), slide(item(30), X(-1000)),
        after(500, "funT91")}},
      {"funT91",
       {dressupsound, frame("thingsMc", 10), slide(item(31), X(426)), after(500, "funT92")}},
      {"funT92", {dressupsound, slide(item(32), X(-244)), after(500, "funT93")}},
      {"funT93", {dressupsound, slide(item(33), X(-441)), after(500, "funT94")}},
      {"funT94", {offer(55)}},
      {"funT95", {offer(56)}},
      {"funT96", {show(item(31)), frame(item(31), 2), offer(57)}},
      {"funT97", {show(item(32)), offer(58)}},
      {"funT98", {frame("dragarr1", 8), carry(102)}},
      {"funT99", {frame(item(33), 1), after(400, "funT100")}},
      {"funT100",
       {dressupsound, slide(item(31), X(1300)), slide(item(32), X(-1000)),
        slide(item(33), X(-1000)), after(500, "funT101")}},
      {"funT101",
       {dressupsound, frame("thingsMc", 11), slide(item(34), X(282)), after(500, "funT102")}},
      {"funT102", {dressupsound, slide(item(35), X(-493)), after(500, "funT103")}},
      {"funT103", {offer(59)}},
      {"funT104", {offer(60)}},
      {"funT105", {offer(62)}},
      {"funT106", {dressupsound, slide(item(34), X(1300)), after(500, "funT107")}},
      {"funT107",
       {dressupsound, frame("thingsMc", 12), slide(item(37), X(418)), after(500, "funT108")}},
      {"funT108", {dressupsound, slide(item(38), X(-226)), after(500, "funT109")}},
      {"funT109", {dressupsound, slide(item(39), X(-448)), after(500, "funT110")}},
      {"funT110", {offer(64)}},
      {"funT111", {offer(65)}},
      {"funT112", {show(item(37)), offer(66)}},
      {"funT113", {show(item(38)), offer(67)}},
      {"funT114",
       {dressupsound, show(item(39)), frame(item(39), 2), frame("timerMc", 4),
        zoomIn("timerMc", 1)}},
      {"funT115", {plays(item(36), "a4")}},
      {"funT116", {dressupsound, zoomOut("timerMc", 1), offer(69)}},
      {"funT117",
       {dressupsound, slide(item(37), X(1500)), slide(item(38), X(-900)), slide(item(39), X(-900)),
        after(600, "funT118")}},
      {"funT118", {offer(70)}},
      {"funT119", {dressupsound, slide(item(18), X(1500)), after(500, "funT120")}},
  });

  // The stove is switched four times, on at zones 49 and 63 and off at 58 and 68, so the pot is
  // lifted off and the pan set down while it is off. Some presses carry nothing: zone(50) only
  // moves the packet to frame 2 and zone(54) only plays an opening, and each leads to the offer
  // that lets the contents be taken.
  presses({
      {zone(49), {clicksound, guideOff, frame(item(18, "onMc"), 2), after(400, "funT83")}},
      {zone(50), {clicksound, frame(item(30), 2), guideOff, after(300, "funT84")}},
      {zone(51), {carry(125, clicksound), guide(40), frame(item(30), 3)}},
      // Picked up rather than handed over, this tool hides the pointer, and the press that
      // takes it comes before it is held: the stroke needs a press of its own.
      {zone(52), {carry(126, clicksound), guideOff, hide(item(29)), frame("dragarr1", 7)}},
      {zone(53), {carry(127, clicksound), guide(40), hide(item(28))}},
      {zone(54), {clicksound, guideOff, playsFrom(item(31, "aa"))}},
      {zone(55), {carry(128, clicksound), guide(40), hide(item(31))}},
      {zone(56), {carry(129, clicksound), guide(40), hide(item(32))}},
      {zone(57), {carry(130, clicksound), guide(40), frame(item(33), 2)}},
      {zone(58), {clicksound, guideOff, frame(item(18, "onMc"), 1), after(400, "funT104")}},
      {zone(59), {carry(131, clicksound), guide(61), hide(item(27))}},
      {zone(61), {carry(132, clicksound), guide(63), hide(item(35))}},
      {zone(63), {clicksound, guideOff, frame(item(18, "onMc"), 2), after(400, "funT111")}},
      {zone(64), {carry(133, clicksound), guide(68), hide(item(37))}},
      {zone(65), {carry(134, clicksound), guide(68), hide(item(38))}},
      {zone(66), {carry(135, clicksound), guide(68), hide(item(39))}},
      {zone(68), {clicksound, guideOff, frame(item(18, "onMc"), 1), after(400, "funT117")}},
      {zone(69), {carry(136, clicksound), guideOff, hide(item(36)), frame(item(40), 2)}},
  });

  using shell::putBack;
  // Zone 39 receives what goes into the pot and zone 67 what goes into the pan. A drop that starts
  // an animation names no step, since the animation's last frame runs it. Frames 130, 132 and 136
  // do name one: 130 only sets the pot to a6, where it waits for the stroke to play a7. The
  // stirring frames 126 and 102 have no row, so letting go of the tool is handled by the stroke
  // code. Each miss restores the item and repeats its offer, as 125 returns item 30 to frame 2 and
  // offers 52.
  drops({
      {125, zone(39), accepted({frame(item(30), 3), guideOff, plays(item(27), "a1")}),
       putBack(52, {frame(item(30), 2)})},
      {127, zone(39), accepted({guideOff, plays(item(27), "a3")}), putBack(54, {show(item(28))})},
      {128, zone(39), accepted({hide(item(31)), guideOff, plays(item(27), "a4")}),
       putBack(56, {show(item(31))})},
      {129, zone(39), accepted({hide(item(32)), guideOff, plays(item(27), "a5")}),
       putBack(57, {show(item(32))})},
      {130, zone(39), accepted({frame(item(33), 2), guideOff, frame(item(27), "a6")}, "funT98"),
       putBack(58, {frame(item(33), 1)})},
      {131, zone(60), accepted({hide(item(27)), guideOff, playsFrom(item(34))}),
       putBack(60, {show(item(27))})},
      {132, zone(62), accepted({hide(item(35)), guideOff, show(item(36))}, "funT106"),
       putBack(62, {show(item(35))})},
      {133, zone(67), accepted({hide(item(37)), guideOff, plays(item(36), "a1")}),
       putBack(65, {show(item(37))})},
      {134, zone(67), accepted({hide(item(38)), guideOff, plays(item(36), "a2")}),
       putBack(66, {show(item(38))})},
      {135, zone(67), accepted({hide(item(39)), guideOff, plays(item(36), "a3")}),
       putBack(67, {show(item(39))})},
      // A miss leaves the plate marked as the target.
      {136, item(40), accepted({hide(item(36)), guideOff, frame(item(40), 1)}, "funT119"),
       putBack(70, {show(item(36))})},
  });
}

}  // namespace cooking
