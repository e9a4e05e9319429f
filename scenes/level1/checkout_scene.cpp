#include "scenes/level1/checkout_scene.h"

#include <array>
#include <string>

#include "shell/toolkit/scene_label.h"

namespace level1 {

namespace {

using shell::SceneLabel;
using shell::X;

// One of the twelve products: its pick-up area in the basket, the drag cursor's frame that
// carries it, its basket slot, its price frame on the till, its bag slot, and the step 400 ms
// after its bagging with the guide frame that step offers.
struct Product {
  int area;
  int carried;
  const char* basketSlot;
  int price;
  const char* bagSlot;
  const char* next;
  int nextOffered;
};

constexpr std::array<Product, 12> products{{
    {1, 64, "basketMc1.things1", 2, "bagMc.m1", "funM3", 5},
    {4, 65, "basketMc1.things2", 3, "bagMc.m2", "funM4", 6},
    {5, 66, "basketMc1.things3", 4, "bagMc.m3", "funM5", 7},
    {6, 67, "basketMc1.things4", 5, "bagMc.m4", "funM6", 8},
    {7, 68, "basketMc1.things5", 6, "bagMc.m5", "funM7", 9},
    {8, 69, "basketMc1.things6", 7, "bagMc.m6", "funM8", 10},
    {9, 70, "basketMc1.things7", 8, "bagMc.m7", "funM9", 11},
    {10, 71, "basketMc1.things8", 9, "bagMc.m8", "funM10", 12},
    {11, 72, "basketMc1.things9", 10, "bagMc.m9", "funM11", 13},
    {12, 73, "basketMc1.things10", 11, "bagMc.m10", "funM12", 14},
    {13, 74, "basketMc1.things11", 12, "bagMc.m11", "funM13", 15},
    {14, 75, "basketMc1.things12", 13, "bagMc.m12", "funM14", 0},
}};

// The drag cursor's frames besides the products'.
enum Carried { theBill = 76, theCard = 77, theCardOut = 78, theBag = 79 };

}  // namespace

CheckoutScene::CheckoutScene(const shell::GameShell& shell)
    : SceneScript(shell, {.label = std::string(SceneLabel::page11),
                          .handlers = {"downfunM1", "upfunM1", "moveFunM1"},
                          .guide = {"arrMc", "hitAc"},
                          .park = {.x = 1800},
                          .givesWayTo = {"moregames2", "menuBut2"},
                          .wayBack = {"menuBut2", "menuBut2func"}}) {
  setups({hiddenChildren("CheckoutBag", 12, "m"), panelButton("CheckoutBubble", 1, "nextBtnMc1")});
  clips({
      // The laser beeps while it runs; at its label "end" the beep stops and the bag's turn comes.
      {"CheckoutLaser", 2, {whileHere({beepsound})}},
      {"CheckoutLaser",
       14,
       {stop, whileHere({stopChannel(watersoundChannel), step("conditioncheck")})}},
      // The card goes through the reader with two swishes and waits there to be taken out.
      {"CardReader", 3, {dressupsound}},
      {"CardReader", 11, {dressupsound}},
      {"CardReader", 17, {stop, step("funM18")}},
      {"CardReader", 18, {stop}},
      {"PrintingBill", 3, {scissorsound}},
  });

  entry({stopRoot, wipe, setX("ModelMc1", -700), setX("basketMc1", -700), hide("ZoomPanel"),
         frame("ZoomPanel", 2), hide("drmMc2"), bg2soundChannel, after(500, "funM1"), listen,
         wayBack, moreGames("moregames2")});

  steps({
      {"funM1",
       {iconsound, slide("ModelMc1", X(130)), slide("basketMc1", X(224)), after(500, "funM2")}},
      {"funM2", {offer(2)}},
      {"conditioncheck", {guide(4)}},
      {"funM14",
       {slide("basketMc1", X(-500)), frame("MachineMc.priceMc", 14), playsFrom("MachineMc.billMc"),
        after(300, "funM15")}},
      {"funM15", {offer(16)}},
      {"funM16", {frame("MachineMc.priceMc", 1), frame("ModelMc1", 1), after(500, "funM17")}},
      {"funM17", {frame("ModelMc1", 2), offer(18)}},
      {"funM18", {offer(20)}},
      {"funM19", {frame("ModelMc1", 1), offer(21)}},
      {"funM20",
       {panel2sound, frame("ZoomPanel", 1), show("ZoomPanel"), zoomIn("ZoomPanel", 0.5),
        enable("ZoomPanel.giftcoinMc")}},
      {"funM21",
       {bubblesound, slide("ModelMc1", X(1040)), show("drmMc2"), frame("drmMc2", 1),
        zoomIn("drmMc2", 1)}},
  });

  // Each product: picked up, scanned on the way (a move is enough, once a laser run), bagged.
  for (const Product& product : products) {
    if (product.nextOffered) steps({{product.next, {offer(product.nextOffered)}}});
    presses({{zone(product.area),
              {carry(product.carried, rollsound1), guide(3), hide(product.basketSlot)}}});
    moves(
        {{product.carried,
          zone(2),
          shows("lasermc", 1),
          {rollsound, playsFrom("lasermc"), frame("MachineMc.priceMc", product.price), guideOff}}});
    drops({{.carried = product.carried,
            .onto = zone(3),
            .accept = {correctsound, release, guideOff, frame("lasermc", 1),
                       flyIn(product.bagSlot, 2), after(400, product.next)},
            .otherwise = shell::staysCarried,
            .when = at("lasermc", "end") && guideShows(4)}});
  }

  presses({
      {zone(15), {carry(theBill, rollsound1), guide(17), hide("MachineMc.billMc")}},
      {zone(17), {carry(theCard, rollsound1), guide(19), frame("ModelMc1", 1)}},
      {zone(19), {carry(theCardOut, rollsound1), guide(18), frame("cardSwipe", "end")}},
      {zone(20), {carry(theBag, rollsound1), guide(18), hide("bagMc")}},
      {"ZoomPanel.giftcoinMc",
       {rollsound1, used, hide("ZoomPanel.giftcoinMc"), zoomOut("ZoomPanel", 0.5),
        frame("ModelMc1", 6), after(300, "funM21")}},
      {"drmMc2.nextBtnMc1", {rollsound1, used, leave(SceneLabel::page13)}},
  });
  drops({
      {theBill,
       zone(16),
       {release, guideOff, frame("ModelMc1", 3), after(500, "funM16")},
       shell::staysCarried},
      {theCard, zone(18), {release, guideOff, playsFrom("cardSwipe")}, shell::staysCarried},
      {theCardOut,
       zone(17),
       {release, guideOff, frame("ModelMc1", 4), after(500, "funM19")},
       shell::staysCarried},
      {theBag,
       zone(17),
       {release, guideOff, frame("ModelMc1", 5), after(500, "funM20")},
       shell::staysCarried},
  });
}

}  // namespace level1
