// The pot: the lid off, four things from the tray into the pot, the lid back on, the burner on
// for the first timer and off again, the lid off, the cooked egg into a bowl and tapped there.
#include "scenes/cooking/cooking_scene.h"

namespace cooking {

using shell::X;

// Item 1 records progress in its frame: 2 to 5 after the four ingredients, 6 with the lid on, 7
// with the burner on and 8 with it off. Each drop or switch sets the frame outright, so the order
// is kept by the steps, which offer one press at a time.
void CookingScene::pot() {
  // What is parked out of view here is slid in by the step that takes thingsMc to the same number:
  // funT2 goes to frame 2 and brings item 1 to x 139.
  clips({
      {"CookingCounter", 2, {setX(item(1), 1900), setX(item(2), -1200), frame(item(3), 3)}},
      {"CookingCounter", 3, {setX(item(4), -800)}},
  });
  // Unlike the later two timers, this one takes no second step, as the pot simply rests on frame 7
  // until the switch is pressed.
  timer("CookingTimer1", "funT11");

  // Offers skip 4 and 13 because those numbers guide drops, on zones 3 and 12.
  steps({
      {"funT2", {dressupsound, frame("thingsMc", 2), slide(item(1), X(139)), after(600, "funT3")}},
      {"funT3", {dressupsound, slide(item(2), X(-170)), after(600, "funT4")}},
      {"funT4", {offer(2)}},
      {"funT5", {offer(3)}},
      {"funT6", {offer(5)}},
      {"funT7", {offer(6)}},
      {"funT8", {offer(7)}},
      {"funT9", {offer(8)}},
      {"funT10", {offer(9)}},
      {"funT11", {zoomOut("timerMc", 1), offer(10)}},
      {"funT12", {dressupsound, slide(item(2), X(-700)), after(500, "funT13")}},
      {"funT13",
       {dressupsound, frame("thingsMc", 3), slide(item(4), X(-137)), after(500, "funT14")}},
      {"funT14", {offer(11)}},
      {"funT15", {offer(12)}},
      {"funT16", {offer(14)}},
      {"funT17",
       {dressupsound, slide(item(1), X(1500)), slide(item(3), X(1500)), slide(item(4), X(-283)),
        after(500, "funT18")}},
  });

  // Item 2 moves on a frame as each ingredient is taken, so the tray already shows it gone while
  // it is on the finger. Item 3 is the lid's place: frame 2 while the lid is carried off the pot,
  // 1 once it lies there.
  presses({
      {zone(1), {carry(91, clicksound), hide(item(1, "topMc")), frame(item(3), 2), guideOff}},
      {zone(2), {carry(92, clicksound), guide(4), frame(item(2), 2)}},
      {zone(4), {carry(93, clicksound), guide(4), frame(item(2), 3)}},
      {zone(5), {carry(94, clicksound), guide(4), frame(item(2), 4)}},
      {zone(6), {carry(95, clicksound), guide(4), frame(item(2), 5)}},
      {zone(7), {carry(96, clicksound), guide(4), hide(item(3))}},
      // The burner on: the first timer runs, and only its end offers the switch again.
      {zone(8),
       {clicksound, guideOff, frame(item(1, "onMc"), 2), frame("timerMc", 2), frame(item(1), 7),
        zoomIn("timerMc", 1)}},
      {zone(9),
       {clicksound, guideOff, frame(item(1, "onMc"), 1), frame(item(1), 8), after(400, "funT12")}},
      {zone(10),
       {carry(97, clicksound), hide(item(1, "topMc")), show(item(3)), frame(item(3), 2), guideOff}},
      {zone(11), {carry(98, clicksound), guide(13), hide(item(1, "egg"))}},
      {zone(13), {clicksound, guideOff, playsFrom(item(4, "egg")), after(500, "funT17")}},
  });

  // A miss must undo exactly what the press changed. Taking the second ingredient moves item 2
  // from frame 2 to 3; a miss sets 2 again and repeats offer 5, while a hit keeps 3 and moves the
  // pot to frame 3. The lid's two removals, 91 and 97, share a target but lead to different steps,
  // so they need separate carried frames.
  drops({
      {91, item(3), accepted({hide(item(1, "topMc")), guideOff, frame(item(3), 1)}, "funT5"),
       shell::putBack(2, {show(item(1, "topMc")), frame(item(3), 3)})},
      {92, zone(3), accepted({frame(item(2), 2), guideOff, frame(item(1), 2)}, "funT6"),
       shell::putBack(3, {frame(item(2), 1)})},
      {93, zone(3), accepted({frame(item(2), 3), guideOff, frame(item(1), 3)}, "funT7"),
       shell::putBack(5, {frame(item(2), 2)})},
      {94, zone(3), accepted({frame(item(2), 4), guideOff, frame(item(1), 4)}, "funT8"),
       shell::putBack(6, {frame(item(2), 3)})},
      {95, zone(3), accepted({frame(item(2), 5), guideOff, frame(item(1), 5)}, "funT9"),
       shell::putBack(7, {frame(item(2), 4)})},
      {96, zone(3), accepted({hide(item(3)), guideOff, frame(item(1), 6)}, "funT10"),
       shell::putBack(8, {show(item(3))})},
      {97, item(3), accepted({hide(item(1, "topMc")), guideOff, frame(item(3), 1)}, "funT15"),
       shell::putBack(11, {show(item(1, "topMc")), frame(item(3), 3)})},
      {98, zone(12), accepted({hide(item(1, "egg")), guideOff, frame(item(4), 2)}, "funT16"),
       shell::putBack(12, {show(item(1, "egg"))})},
  });
}

}  // namespace cooking
