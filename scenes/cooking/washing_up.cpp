// The washing-up close-up, while the dish bakes: four dishes in turn, each carried into the
// sink, sprayed with the first tool, scrubbed with the second until its bar is full, rinsed
// under the running tap until the second bar is full, and carried clean to the rack.
#include <array>

#include "scenes/cooking/cooking_scene.h"

namespace cooking {

using shell::X;
using shell::Y;

namespace {

const std::string closeUp = "ZoomFun";
const std::string sink = "ZoomFun.cleanMc";
const std::string dish = "ZoomFun.cleanMc.aa";
const std::string tap = "ZoomFun.cleanMc.waterMc";
const std::string firstTool = "iconM.Ic1";
const std::string secondTool = "iconM.Ic2";

// A turn: its dirty dish (zone, carried frame, on the tray), its frame of the sink, the tools'
// frame that offers them and their carried frames, the taps' zones and the rinse's carried
// frame, its clean dish (zone, carried frame, on the rack), and the steps the turn goes on by.
struct Turn {
  int dirtyZone;
  int dirtyCarried;
  const char* dirty;
  int sinkFrame;
  const char* toolsOffered;  // 500 ms after the dish is in the sink
  int toolFrame;
  int sprayCarried;
  int scrubCarried;
  int tapOnZone;
  int rinseCarried;
  int tapOffZone;
  const char* afterTapOff;
  int cleanZone;
  int cleanCarried;
  const char* clean;
  const char* afterRack;  // 400 ms after the clean dish is on the rack
};

constexpr std::array<Turn, 4> turns{{
    {85, 161, "mk1", 1, "funT153", 2, 169, 170, 87, 171, 89, "funT158", 90, 162, "vessel1",
     "funT159"},
    {91, 163, "mk2", 2, "funT160", 5, 172, 173, 92, 174, 93, "funT166", 94, 164, "vessel2",
     "funT167"},
    {95, 165, "mk3", 3, "funT168", 6, 175, 176, 96, 177, 97, "funT173", 98, 166, "vessel3",
     "funT174"},
    {99, 167, "mk4", 4, "funT175", 7, 178, 179, 100, 180, 101, "funT180", 102, 168, "vessel4",
     "funT181"},
}};

}  // namespace

void CookingScene::washingUp() {
  setups(
      {hiddenChildren("WashingRack", 4, "vessel"), panelButton("WashingDonePanel", 1, "nextBtnM")});
  clips({
      {"WashingCloseUp",
       2,
       {setX(closeUp + ".boxMc1", -500), setX(closeUp + ".boxMc2", 1500), frame(sink, 5)}},
      {"WashingSpraying1", 11, {spraysound}},
      {"WashingSpraying1", 27, {stop, step("funT154")}},
      {"WashingSpraying2", 11, {spraysound}},
      {"WashingSpraying2", 27, {stop, step("funT162")}},
      {"WashingSpraying3", 11, {spraysound}},
      {"WashingSpraying3", 27, {stop, step("funT169")}},
      {"WashingSpraying4", 11, {spraysound}},
      {"WashingSpraying4", 27, {stop, step("funT176")}},
      // The last rub of a scrubbing or a rinse ends it at once, even mid-drag.
      {"WashingScrub1", 40, {stop, step("funT155")}},
      {"WashingScrub2", 40, {stop, step("funT163")}},
      {"WashingScrub3", 40, {stop, step("funT170")}},
      {"WashingScrub4", 40, {stop, step("funT177")}},
      {"WashingRinseFlow1", 50, {stop, step("funT157")}},
      {"WashingRinseFlow2", 50, {stop, step("funT165")}},
      {"WashingRinseFlow3", 50, {stop, step("funT172")}},
      {"WashingRinse4", 50, {stop, step("funT179")}},
  });

  steps({
      {"funT1511",
       {dressupsound, slide("girlPanel", Y(382)), slide(closeUp + ".boxMc1", X(-419)),
        slide(closeUp + ".boxMc2", X(440)), after(500, "funT152")}},
      {"funT152", {offer(86)}},
      // Turn 1.
      {"funT153", {cutsound, slide("iconM", Y(646)), frame(firstTool, 2), enable(firstTool)}},
      {"funT154", {frame(firstTool, 4), frame(secondTool, 2), enable(secondTool)}},
      {"funT155",
       {dressupsound, release, guideOff, frame(secondTool, 4), slide("iconM", Y(1000)),
        slide("loadMc", Y(-500)), after(500, "funT156")}},
      {"funT156", {offer(88)}},
      {"funT157", {dressupsound, release, slide("loadMc", Y(-500)), offer(90)}},
      {"funT158", {offer(91)}},
      {"funT159", {offer(92)}},
      // Turn 2.
      {"funT160",
       {slide("iconM", Y(646)), frame(firstTool, 5), frame(secondTool, 1), enable(firstTool),
        takesPointer(firstTool, true)}},
      {"funT162",
       {frame(firstTool, 4), takesPointer(secondTool, true), frame(secondTool, 5),
        enable(secondTool)}},
      {"funT163",
       {dressupsound, release, guideOff, frame(secondTool, 4), slide("iconM", Y(1000)),
        slide("loadMc", Y(-500)), after(500, "funT164")}},
      {"funT164", {offer(93)}},
      {"funT165", {dressupsound, release, slide("loadMc", Y(-500)), offer(94)}},
      {"funT166", {offer(95)}},
      {"funT167", {offer(96)}},
      // Turn 3.
      {"funT168",
       {dressupsound, slide("iconM", Y(646)), frame(firstTool, 6), frame(secondTool, 1),
        enable(firstTool), takesPointer(firstTool, true)}},
      {"funT169",
       {dressupsound, frame(firstTool, 4), takesPointer(secondTool, true), frame(secondTool, 6),
        enable(secondTool)}},
      {"funT170",
       {dressupsound, release, guideOff, frame(secondTool, 4), slide("iconM", Y(1000)),
        slide("loadMc", Y(-500)), after(500, "funT171")}},
      {"funT171", {offer(97)}},
      {"funT172", {dressupsound, release, slide("loadMc", Y(-500)), offer(98)}},
      {"funT173", {offer(99)}},
      {"funT174", {offer(100)}},
      // Turn 4.
      {"funT175",
       {slide("iconM", Y(646)), frame(firstTool, 7), frame(secondTool, 1), enable(firstTool),
        takesPointer(firstTool, true)}},
      {"funT176",
       {frame(firstTool, 4), takesPointer(secondTool, true), frame(secondTool, 7),
        enable(secondTool)}},
      {"funT177",
       {dressupsound, release, guideOff, frame(secondTool, 4), slide("iconM", Y(1000)),
        slide("loadMc", Y(-500)), after(500, "funT178")}},
      {"funT178", {offer(101)}},
      {"funT179", {dressupsound, release, slide("loadMc", Y(-500)), offer(102)}},
      {"funT180", {offer(103)}},
      {"funT181", {cutsound, slide(closeUp + ".boxMc1", X(-1000)), slide("panelF", Y(627))}},
  });

  using shell::staysCarried;
  for (const Turn& turn : turns) {
    presses({
        {zone(turn.dirtyZone),
         {carry(turn.dirtyCarried, clicksound), guide(87),
          hide(closeUp + ".boxMc1." + turn.dirty)}},
        {firstTool,
         shows(firstTool, turn.toolFrame),
         {carry(turn.sprayCarried, clicksound), guide(87), frame(firstTool, 3),
          takesPointer(firstTool, false)}},
        {secondTool,
         shows(secondTool, turn.toolFrame),
         {carry(turn.scrubCarried, clicksound), guide(87), frame(secondTool, 3),
          takesPointer(secondTool, false), frame(dish, 3), frame("loadMc", 2),
          slide("loadMc", Y(68))}},
        {zone(turn.tapOnZone),
         {clicksound, showersound, frame(tap, 2), frame(dish, 4), guide(87),
          carry(turn.rinseCarried), frame("loadMc", 3), slide("loadMc", Y(68))}},
        {zone(turn.tapOffZone),
         {clicksound, stopChannel(timesoundChannel), guideOff, frame(tap, 1),
          after(500, turn.afterTapOff)}},
        {zone(turn.cleanZone), {carry(turn.cleanCarried, clicksound), guide(89), frame(sink, 5)}},
    });
    drops({
        {turn.dirtyCarried, zone(86),
         accepted({guideOff, frame(sink, turn.sinkFrame)}, turn.toolsOffered), staysCarried},
        {turn.sprayCarried, zone(86),
         accepted({guideOff, frame(sink, turn.sinkFrame), frame(dish, 2)}), staysCarried},
        {turn.cleanCarried, zone(88),
         accepted({guideOff, show(closeUp + ".boxMc2." + turn.clean)}, turn.afterRack, 400),
         staysCarried},
    });
  }
  presses({{"panelF.nextBtnM",
            {clicksound, takesPointer("panelF.nextBtnM", false), slideNow("panelF", Y(1000)),
             frame(closeUp, 1), slideNow("girlPanel", Y(-500)), after(500, "funT182")}}});

  // Rubbing: every move over the sink with a rubbing tool rubs one frame on; the scrubbing and
  // rinsing tools have no drop rule, so a release does nothing.
  const shell::Acts rinse{nextFrame(dish + ".mm2"), nextFrame(dish + ".mm2.a1"),
                          nextFrame("loadMc.loadMc2")};
  const shell::Acts scrub{nextFrame(dish + ".mm1"), nextFrame("loadMc.loadMc1")};
  for (const Turn& turn : {turns[3], turns[2], turns[1], turns[0]}) {
    moves({
        {turn.rinseCarried, zone(86), below(dish + ".mm2.a1", 50), rinse},
        {turn.scrubCarried, zone(86), below(dish + ".mm1", 40), scrub},
    });
  }
}

}  // namespace cooking
