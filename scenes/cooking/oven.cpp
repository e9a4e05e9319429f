// The oven and serving: the kitchen's oven set on the counter, the dish in, the door closed,
// the oven on; the cook steps aside for the washing-up while it bakes; then the oven off, the
// baked dish out onto the board, the oven back on its shelf, and a portion served on a plate.
#include "scenes/cooking/cooking_scene.h"

namespace cooking {

using shell::X;

namespace {

const std::string oven = CookingScene::item(48, "oven");

}  // namespace

void CookingScene::ovenAndServing() {
  clips({
      {"CookingCounter",
       14,
       {frame(item(48), 3), frame(item(49), 3), setX(item(50), 1400), setX(item(51), 1400)}},
      // The serving tool lifts a portion, then it is on the finger.
      {"CookingServing", 5, {mixsound}},
      {"CookingServing", 15, {mixsound}},
      {"CookingServing", 26, {stop, step("funT190")}},
  });

  steps({
      {"funT146", {offer(80)}},
      {"funT147", {offer(81)}},
      {"funT148", {offer(83)}},
      {"funT149", {offer(84)}},
      {"funT150", {offer(82)}},
      {"funT151",
       {dressupsound, setX("drmS", 2000), slide("Model1", X(385)), after(600, "funT1512")}},
      {"funT1512", {offer(85)}},
      // Whatever time the washing-up took, the dish is baked.
      {"funT182",
       {dressupsound, setX("drmS", 705), slide("Model1", X(635)), frame(oven, 6), correctsound,
        offer(104)}},
      {"funT183", {offer(105)}},
      {"funT184", {offer(106)}},
      {"funT185", {offer(107)}},
      {"funT186", {dressupsound, fadeOut(item(48), 0.5), after(400, "funT187")}},
      {"funT187", {dressupsound, show("ovenMc"), slide(item(50), X(159)), after(400, "funT188")}},
      {"funT188", {dressupsound, slide(item(51), X(459)), after(400, "funT189")}},
      {"funT189", {offer(108)}},
      {"funT190", {carry(183), guide(110)}},
      {"funT191",
       {dressupsound, slide(item(51), X(1300)), slide(item(49), X(-1000)), after(500, "funT192")}},
  });

  presses({
      {zone(79),
       {carry(159, clicksound), guideOff, hide("ovenMc"), frame("thingsMc", 14),
        frame(item(48), 2)}},
      {zone(80), {clicksound, doorsound, guideOff, frame(oven, 2), after(500, "funT148")}},
      {zone(82), {carry(160, clicksound), guide(81), hide(item(47))}},
      {zone(83), {clicksound, doorsound, guideOff, frame(oven, 4), after(500, "funT150")}},
      {zone(81),
       {clicksound, guideOff, frame(oven + ".onM", 2), frame(oven, 5), after(500, "funT151")}},
      {zone(84), {clicksound, guideOff, frame("ZoomFun", 2), after(500, "funT1511")}},
      // Only once the washing-up is done can the oven go off and open.
      {zone(103), {clicksound, guideOff, frame(oven + ".onM", 1), after(500, "funT183")}},
      {zone(104), {clicksound, guideOff, doorsound, frame(oven, 7), after(500, "funT184")}},
      {zone(105),
       {carry(181, clicksound), guideOff, frame(item(49), 2), doorsound, frame(oven, 8)}},
      {zone(106), {clicksound, guideOff, frame(oven, 1), after(500, "funT186")}},
      {zone(107), {carry(182, clicksound), guide(109), frame(item(51), 2)}},
  });

  using shell::putBack;
  using shell::staysCarried;
  drops({
      {159, item(48), accepted({hide("ovenMc"), guideOff, frame(item(48), 1)}, "funT147", 400),
       putBack(80, {show("ovenMc"), frame(item(48), 3)})},
      {160, zone(80), accepted({hide(item(47)), guideOff, frame(oven, 3)}, "funT149"),
       putBack(83, {show(item(47))})},
      {181, item(49), accepted({guideOff, frame(item(49), 1)}, "funT185", 400), staysCarried},
      {182, zone(108), accepted({guideOff, frame(item(49), 4)}), staysCarried},
      {183, zone(109), accepted({guideOff, frame(item(50), 2)}, "funT191"), staysCarried},
  });
}

}  // namespace cooking
