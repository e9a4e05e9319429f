// Layering the baking dish: a first spread, three loads of sheets, a cream, three loads, the
// cream again, three loads, the topping. Each load is one to-and-fro of the lifting tool: empty
// to the pot of sheets, which lifts two onto it, then back over the dish, where they appear.
#include "scenes/cooking/cooking_scene.h"

namespace cooking {

using shell::X;

namespace {

// Sheets and spreads are addressed by adding a dot and a child name, as in dish + ".lay5". Both
// paths are built during static initialisation, so item() must not depend on globals another file
// initialises at run time.
const std::string dish = CookingScene::item(42);
// Child aa of item 41 holds the lifting animation that toThePot plays by label; funT141 slides
// item 41 itself away after the last load.
const std::string lift = CookingScene::item(41, "aa");

}  // namespace

// Over the dish the two sheets of a load appear, and the tool stays on the finger, empty.
shell::Acts CookingScene::load(const char* first, const char* second, int emptyTool) const {
  // No step is named because the tool never leaves the finger: load("lay1", "lay2", 140) turns
  // carried frame 139 into 140, whose own drop rule then waits at the pot. The frame passed in
  // must therefore have a rule on zone(73). The old guide goes off before guide(74) points back to
  // the pot.
  return {
      rollsound, guideOff, show(dish + "." + first), show(dish + "." + second), switchTo(emptyTool),
      guide(74), count};
}

// Play is a chain through four tables: a press puts something on the finger, its drop starts an
// animation, the animation's last frame runs a step, and the step offers the next press. It is
// entered at funT120, named by secondPot's funT119, and left through funT146, which ovenAndServing
// registers.
void CookingScene::layering() {
  // Six sheets under each of three prefixes make the eighteen that nine loads of two reveal. They
  // start hidden because the drops only ever show them.
  setups({hiddenChildren("CookingBakingDish", 6, "lay"),
          hiddenChildren("CookingBakingDish", 6, "laye"),
          hiddenChildren("CookingBakingDish", 6, "layer")});
  // Items 43 to 46 are parked at x 1400 so that later steps can slide them in. For the spreads,
  // the final frame both stops the animation and runs the step that continues play: cream1 halts
  // at 34 and runs funT132. No delay or drop names that step, so losing the row would strand the
  // scene.
  clips({
      {"CookingCounter",
       13,
       {hide(item(42)), setX(item(43), 1400), setX(item(44), 1400), setX(item(45), 1400),
        setX(item(46), 1400)}},
      {"CookingSpreadDecoM1", 5, {mixsound}},
      {"CookingSpreadDecoM1", 11, {mixsound}},
      {"CookingSpreadDecoM1", 17, {mixsound}},
      {"CookingSpreadDecoM1", 22, {stop, step("funT124")}},
      {"CookingSpreadCream1", 10, {mixsound}},
      {"CookingSpreadCream1", 17, {mixsound}},
      {"CookingSpreadCream1", 25, {mixsound}},
      {"CookingSpreadCream1", 34, {stop, step("funT132")}},
      {"CookingSpreadCream2", 10, {mixsound}},
      {"CookingSpreadCream2", 18, {mixsound}},
      {"CookingSpreadCream2", 27, {mixsound}},
      {"CookingSpreadCream2", 34, {stop, step("funT137")}},
      {"CookingSpreadCream3", 10, {mixsound}},
      {"CookingSpreadCream3", 17, {mixsound}},
      {"CookingSpreadCream3", 25, {mixsound}},
      {"CookingSpreadCream3", 33, {mixsound}},
      {"CookingSpreadCream3", 40, {stop, step("funT144")}},
  });
  // The pot lifts two sheets a load; only at the lifting's end are they on the tool.
  struct Lifting {
    // Frame of the shared lifting clip at which the sheets are heard.
    int sounds;
    // Frame where this load's stretch halts; without the stop the clip would run on into the next
    // load's stretch.
    int ends;
    // Step that puts the loaded tool on the finger.
    const char* next;
  };
  // Rows follow the order of the labels a1 to a9 used in the drops, and the two must stay in step.
  // The second, for a2, stops at 36 and runs funT126, which carries 141, the frame whose drop
  // shows lay3 and lay4.
  for (const Lifting& lifting :
       {Lifting{5, 15, "funT125"}, Lifting{22, 36, "funT126"}, Lifting{46, 57, "funT127"},
        Lifting{64, 78, "funT133"}, Lifting{84, 99, "funT134"}, Lifting{105, 120, "funT135"},
        Lifting{126, 141, "funT138"}, Lifting{147, 162, "funT139"}, Lifting{167, 183, "funT140"}})
    clips({{"CookingPiecesLift", lifting.sounds, {mixsound}},
           {"CookingPiecesLift", lifting.ends, {stop, step(lifting.next)}}});

  // Numbers given to offer and guide run one above the zone they go with: offer(71) goes with the
  // press on zone(70), guide(72) with the drop on zone(71). Item 45 slides in once and serves both
  // creams, moving to frame 2 and then 3 as it is used, so it leaves only in funT141.
  steps({
      {"funT120",
       {dressupsound, frame("thingsMc", 13), zoomIn(item(42), 1), after(500, "funT121")}},
      {"funT121", {dressupsound, slide(item(43), X(370)), after(500, "funT122")}},
      {"funT122", {dressupsound, slide(item(44), X(397)), after(500, "funT123")}},
      {"funT123", {offer(71)}},
      {"funT124", {show(item(43)), offer(73)}},
      {"funT125", {carry(139), guide(72)}},
      {"funT126", {carry(141), guide(72)}},
      {"funT127", {carry(143), guide(72)}},
      {"funT128", {show(item(44)), after(400, "funT129")}},
      {"funT129", {dressupsound, slide(item(43), X(1200)), after(400, "funT130")}},
      {"funT130", {dressupsound, slide(item(45), X(372)), after(400, "funT131")}},
      {"funT131", {offer(75)}},
      {"funT132", {show(item(45)), frame(item(45), 2), offer(76)}},
      {"funT133", {carry(147), guide(72)}},
      {"funT134", {carry(149), guide(72)}},
      {"funT135", {carry(151), guide(72)}},
      {"funT136", {show(item(44)), offer(77)}},
      {"funT137", {show(item(45)), frame(item(45), 3), offer(78)}},
      {"funT138", {carry(153), guide(72)}},
      {"funT139", {carry(155), guide(72)}},
      {"funT140", {carry(157), guide(72)}},
      {"funT141",
       {dressupsound, show(item(44)), slide(item(45), X(1500)), slide(item(44), X(1500)),
        slide(item(41), X(-1000)), after(500, "funT142")}},
      {"funT142", {dressupsound, slide(item(46), X(372)), after(500, "funT143")}},
      {"funT143", {offer(79)}},
      {"funT144", {show(item(46)), frame(item(46), 2), after(500, "funT145")}},
      {"funT145",
       {dressupsound, slide(item(46), X(1300)), slide(item(42), X(-210)), after(500, "funT146")}},
  });

  // Carried frames do not follow the order of play: the first cream is 144, the second stack uses
  // 146 to 151, and the second cream is 145. Match a press to its drop by number, not by position.
  presses({
      {zone(70), {carry(137, clicksound), guide(72), hide(item(43))}},
      {zone(72), {carry(138, clicksound), guide(74), hide(item(44))}},
      {zone(74), {carry(144, clicksound), guide(72), hide(item(45))}},
      {zone(75), {carry(146, clicksound), guide(74), hide(item(44))}},
      {zone(76), {carry(145, clicksound), guide(72), hide(item(45))}},
      {zone(77), {carry(152, clicksound), guide(74), hide(item(44))}},
      {zone(78), {carry(158, clicksound), guide(72), hide(item(46))}},
  });

  using shell::putBack;
  using shell::staysCarried;
  // Names no next step, since the end of the lifting animation runs the one that carries the
  // loaded tool.
  const auto toThePot = [](const char* lifting) {
    return accepted({guideOff, plays(lift, lifting)});
  };
  // In stack 1, 138 at the pot plays a1, funT125 carries 139, and its drop shows two sheets and
  // leaves 140. The third load, 143, uses accepted instead of load, because load would send an
  // empty tool back to the pot; it runs funT128 instead. A missed lifting tool stays on the
  // finger, while a missed spread reappears on the counter and is offered again under the number
  // that first offered it.
  drops({
      {137, zone(71), accepted({hide(item(43)), guideOff, playsFrom(dish + ".decoM1")}),
       putBack(71, {show(item(43))})},
      // Stack 1.
      {138, zone(73), toThePot("a1"), staysCarried},
      {139, zone(71), load("lay1", "lay2", 140), staysCarried},
      {140, zone(73), toThePot("a2"), staysCarried},
      {141, zone(71), load("lay3", "lay4", 142), staysCarried},
      {142, zone(73), toThePot("a3"), staysCarried},
      {143, zone(71), accepted({guideOff, show(dish + ".lay5"), show(dish + ".lay6")}, "funT128"),
       staysCarried},
      {144, zone(71), accepted({hide(item(45)), guideOff, playsFrom(dish + ".cream1")}),
       putBack(75, {show(item(45))})},
      // Stack 2.
      {146, zone(73), toThePot("a4"), staysCarried},
      {147, zone(71), load("laye1", "laye2", 148), staysCarried},
      {148, zone(73), toThePot("a5"), staysCarried},
      {149, zone(71), load("laye3", "laye4", 150), staysCarried},
      {150, zone(73), toThePot("a6"), staysCarried},
      {151, zone(71), accepted({guideOff, show(dish + ".laye5"), show(dish + ".laye6")}, "funT136"),
       staysCarried},
      {145, zone(71), accepted({hide(item(45)), guideOff, playsFrom(dish + ".cream2")}),
       putBack(77, {show(item(45))})},
      // Stack 3.
      {152, zone(73), toThePot("a7"), staysCarried},
      {153, zone(71), load("layer1", "layer2", 154), staysCarried},
      {154, zone(73), toThePot("a8"), staysCarried},
      {155, zone(71), load("layer3", "layer4", 156), staysCarried},
      {156, zone(73), toThePot("a9"), staysCarried},
      {157, zone(71),
       accepted({guideOff, show(dish + ".layer5"), show(dish + ".layer6")}, "funT141"),
       staysCarried},
      {158, zone(71), accepted({hide(item(46)), guideOff, playsFrom(dish + ".cream3")}),
       putBack(79, {show(item(46))})},
  });
}

}  // namespace cooking
