// The first pan on the stove: the burner on, six ingredients one after the other, each waiting
// for the pan's own cooking to end, the tool laid in and a stroke, the burner off, the pan
// poured into a bowl. The stove stays for the second pot.
#include "scenes/cooking/cooking_scene.h"

namespace cooking {

using shell::X;

// Adds the rows from funT52 up to funT78, which hands on to funT79. Counter frames 6, 7 and 8 each
// bring in a new set of things, while the pan, item 17, and the stove, item 18, stay. One
// ingredient's round: funT58 offers 39, zone 38 carries 117, zone 39 takes it, item 17 plays a1,
// and CookingPan's frame 59 calls funT59, which offers 41.
void CookingScene::firstPan() {
  // CookingPan is one long timeline cut into sections by its stop rows: frames 59, 97, 145, 192,
  // 240 and 276 end the six ingredients, and 387 ends the stroke. Without its stop a section would
  // run on into the next one, before that ingredient was dropped in.
  clips({
      {"CookingCounter",
       6,
       {hide(item(17)), hide(item(18)), setX(item(19), 1600), setX(item(20), -900),
        setX(item(21), -900)}},
      {"CookingCounter", 7, {setX(item(22), 1600), setX(item(23), -900), setX(item(24), -900)}},
      {"CookingCounter", 8, {setX(item(25), 1500), setX(item(26), -1000)}},
      // The first ingredient opens with a tap.
      {"CookingIngredientOpening", 3, {mixsound}},
      {"CookingIngredientOpening", 9, {stop, step("funT58")}},
      // The pan cooks each ingredient; only the end of its cooking offers the next.
      {"CookingPan", 17, {teapoursound}},
      {"CookingPan", 51, {stopChannel(timesoundChannel)}},
      {"CookingPan", 59, {stop, step("funT59")}},
      {"CookingPan", 75, {mixsound}},
      {"CookingPan", 86, {mixsound}},
      {"CookingPan", 97, {stop, step("funT60")}},
      {"CookingPan", 123, {mixsound}},
      {"CookingPan", 135, {mixsound}},
      {"CookingPan", 145, {stop, step("funT61")}},
      {"CookingPan", 167, {mixsound}},
      {"CookingPan", 181, {mixsound}},
      {"CookingPan", 192, {stop, step("funT67")}},
      {"CookingPan", 201, {mixsound}},
      {"CookingPan", 215, {mixsound}},
      {"CookingPan", 228, {mixsound}},
      {"CookingPan", 240, {stop, step("funT68")}},
      {"CookingPan", 251, {mixsound}},
      {"CookingPan", 263, {mixsound}},
      {"CookingPan", 276, {stop, step("funT69")}},
      {"CookingPan", 287, {mixersound}},
      {"CookingPan", 387, {stopChannel(watersoundChannel), stop, step("funT75")}},
      {"CookingPanBowl", 15, {mixsound}},
      {"CookingPanBowl", 26, {mixsound}},
      {"CookingPanBowl", 38, {stop, step("funT77")}},
  });
  // The held frame is 102, as for the bowls, so frame 6 of dragarr1, set by funT74, is what picks
  // this row. The stirring then runs to CookingPan's frame 387, where funT75 offers the burner
  // again.
  strokes({{6, {plays(item(17), "a8")}}});

  // The press hides the thing it takes, so the step after its cooking shows it again: funT59
  // brings back item 20 at frame 2 before it offers the next. A set slides out before the
  // counter's frame changes, as funT62 does before funT63. funT77 shows the pan again at frame 1,
  // since pouring hid it, and funT78 sends off just items 25 and 26.
  steps({
      {"funT52",
       {dressupsound, frame("thingsMc", 6), fadeIn(item(17), 1), fadeIn(item(18), 1),
        after(500, "funT53")}},
      {"funT53", {dressupsound, slide(item(19), X(422)), after(500, "funT54")}},
      {"funT54", {dressupsound, slide(item(20), X(-206)), after(500, "funT55")}},
      {"funT55", {dressupsound, slide(item(21), X(-419)), after(500, "funT56")}},
      {"funT56", {offer(37)}},
      {"funT57", {offer(38)}},
      {"funT58", {offer(39)}},
      {"funT59", {show(item(20)), frame(item(20), 2), offer(41)}},
      {"funT60", {show(item(19)), frame(item(19), 2), offer(42)}},
      {"funT61", {show(item(21)), frame(item(21), 2), after(500, "funT62")}},
      {"funT62",
       {dressupsound, slide(item(19), X(1300)), slide(item(20), X(-1000)),
        slide(item(21), X(-1000)), after(500, "funT63")}},
      {"funT63",
       {dressupsound, frame("thingsMc", 7), slide(item(22), X(424)), after(500, "funT64")}},
      {"funT64", {dressupsound, slide(item(23), X(-206)), after(500, "funT65")}},
      {"funT65", {dressupsound, slide(item(24), X(-416)), after(500, "funT66")}},
      {"funT66", {offer(43)}},
      {"funT67", {show(item(22)), frame(item(22), 2), offer(44)}},
      {"funT68", {show(item(23)), offer(45)}},
      {"funT69", {show(item(24)), frame(item(24), 2), after(400, "funT70")}},
      {"funT70",
       {dressupsound, slide(item(22), X(1500)), slide(item(23), X(-1000)),
        slide(item(24), X(-1000)), after(400, "funT71")}},
      {"funT71",
       {dressupsound, frame("thingsMc", 8), slide(item(25), X(430)), after(500, "funT72")}},
      {"funT72", {dressupsound, slide(item(26), X(-493)), after(500, "funT73")}},
      {"funT73", {offer(46)}},
      {"funT74", {frame("dragarr1", 6), carry(102)}},
      {"funT75", {frame(item(25), 1), offer(47)}},
      {"funT76", {offer(48)}},
      {"funT77", {show(item(17)), frame(item(17), 1), after(800, "funT78")}},
      {"funT78",
       {dressupsound, slide(item(25), X(1500)), slide(item(26), X(-1000)), after(500, "funT79")}},
  });

  // Three presses carry nothing. Zones 36 and 46 turn the burner's onMc to frame 2 and back to 1
  // and go on after 400 ms; zone 37 opens the first ingredient, and frame 9 of its clip calls
  // funT58. The six ingredients and the tool share guide(40), as zone 39 takes them all.
  presses({
      {zone(36), {clicksound, guideOff, frame(item(18, "onMc"), 2), after(400, "funT57")}},
      {zone(37), {clicksound, guideOff, playsFrom(item(20, "aa"))}},
      {zone(38), {carry(117, clicksound), guide(40), hide(item(20))}},
      {zone(40), {carry(118, clicksound), guide(40), hide(item(19))}},
      {zone(41), {carry(119, clicksound), guide(40), hide(item(21))}},
      {zone(42), {carry(120, clicksound), guide(40), hide(item(22))}},
      {zone(43), {carry(121, clicksound), guide(40), hide(item(23))}},
      {zone(44), {carry(122, clicksound), guide(40), hide(item(24))}},
      {zone(45), {carry(123, clicksound), guide(40), frame(item(25), 2)}},
      {zone(46), {clicksound, guideOff, frame(item(18, "onMc"), 1), after(400, "funT76")}},
      {zone(47), {carry(124, clicksound), guide(49), hide(item(17))}},
  });

  using shell::putBack;
  // The ingredients name no next step, because the pan's clip calls it when the cooking ends; a
  // step named here would come after 500 ms and offer the next one too early. 123 only sets the
  // pan to a7, so it names funT74 itself. 124 leaves the way on to frame 38 of CookingPanBowl. A
  // refused drop shows the hidden thing and returns to its own offer: 118 goes back to 41 with
  // item 19 shown.
  drops({
      {117, zone(39), accepted({hide(item(20)), guideOff, plays(item(17), "a1")}),
       putBack(39, {show(item(20))})},
      {118, zone(39), accepted({hide(item(19)), guideOff, plays(item(17), "a2")}),
       putBack(41, {show(item(19))})},
      {119, zone(39), accepted({hide(item(21)), guideOff, plays(item(17), "a3")}),
       putBack(42, {show(item(21))})},
      {120, zone(39), accepted({hide(item(22)), guideOff, plays(item(17), "a4")}),
       putBack(43, {show(item(22))})},
      {121, zone(39), accepted({hide(item(23)), guideOff, plays(item(17), "a5")}),
       putBack(44, {show(item(23))})},
      {122, zone(39), accepted({hide(item(24)), guideOff, plays(item(17), "a6")}),
       putBack(45, {show(item(24))})},
      {123, zone(39), accepted({frame(item(25), 2), guideOff, frame(item(17), "a7")}, "funT74"),
       putBack(46, {frame(item(25), 1)})},
      {124, zone(48), accepted({hide(item(17)), guideOff, playsFrom(item(26))}),
       putBack(48, {show(item(17))})},
  });
}

}  // namespace cooking
