/*
 * Scripts a shopping round in which a bubble asks for eleven products one after another. A chain
 * of timed steps shows each request, and a correct drop starts the step named by that purchase.
 * Progress is kept in the frame of the request bubble "drmMc", which the drop rules compare with
 * the product carried. After the third, sixth and ninth purchases a message comes before the next
 * request, and after the eleventh the closing bubble leads to the checkout.
 */
#include "scenes/level1/shopping_scene.h"

#include <array>
#include <string>

#include "shell/toolkit/scene_label.h"

namespace level1 {

namespace {

using shell::SceneLabel;
using shell::SceneScript;
using shell::X;

// The shelf strip's two stops: its first page showing, or its second.
constexpr double firstPage = 705;
constexpr double secondPage = -610;

// One purchase: the request bubble's frame that asks for it, the drag cursor's frame that
// carries the product, the basket slot that shows it bought, and the step 600 ms after it.
struct Purchase {
  int request;
  int carried;
  const char* slot;
  // This has to name the step that leads to the following request. After frame 2 is bought, funB6
  // asks for frame 3; after frame 4, funB8 shows a message first and funB10 then asks for frame 5.
  const char* next;
};

constexpr std::array<Purchase, 11> purchases{{
    {2, 3, "basketMc.things3", "funB6"},      // Mcc1.Obj2
    {3, 19, "basketMc.things8", "funB7"},     // Mcc2.Objj6
    {4, 10, "basketMc.things2", "funB8"},     // Mcc1.Obj9
    {5, 15, "basketMc.things11", "funB11"},   // Mcc2.Objj2
    {6, 24, "basketMc.things5", "funB12"},    // Mcc2.Objj11
    {7, 17, "basketMc.things9", "funB13"},    // Mcc2.Objj4
    {8, 22, "basketMc.things6", "funB16"},    // Mcc2.Objj9
    {9, 26, "basketMc.things4", "funB17"},    // Mcc2.Objj13
    {10, 9, "basketMc.things1", "funB18"},    // Mcc1.Obj8
    {11, 14, "basketMc.things12", "funB21"},  // Mcc2.Objj1
    {12, 20, "basketMc.things7", "funB22"},   // Mcc2.Objj7
}};

// The shelf's 26 products and the drag cursor's frames that carry them: Obj1–Obj12 of its first
// page are frames 2–13, Objj1–Objj14 of its second frames 14–27.
constexpr int firstProduct = 2;
constexpr int lastProduct = 27;

// Takes 2 to 27 and splits at 14, where the second page starts: 13 gives Obj12, 14 gives Objj1 and
// 27 gives Objj14.
std::string productCarriedAs(int carried) {
  if (carried < 14) return "purchaseBg.Mcc1.Obj" + std::to_string(carried - 1);
  return "purchaseBg.Mcc2.Objj" + std::to_string(carried - 13);
}

// Null means the product is never asked for, which holds for 15 of the 26. Otherwise the pointer
// goes into the constant table and stays valid.
const Purchase* purchaseCarriedAs(int carried) {
  for (const Purchase& purchase : purchases)
    if (purchase.carried == carried) return &purchase;
  return nullptr;
}

}  // namespace

ShoppingScene::ShoppingScene(const shell::GameShell& shell)
    : SceneScript(shell, {.label = std::string(SceneLabel::page1),
                          .handlers = {.press = "purchaesdownFunc", .release = "purchaesupFunc"},
                          .park = {.x = 1900},
                          .wayBack = {"menuBut1", "menuBut1func"}}) {
  setups(
      {hiddenChildren("ShoppingBasket", 12), panelButton("ShoppingMessageBubble", 3, "nextBtnMc")});
  // The basket's star burst chimes as it opens.
  clips({{"ShoppingStarBurst", 3, {pointsound}}});

  entry({stopRoot, wipe, setX("ModelMc", -700), setX("basketMc", -700), hide("menuBut1"),
         hide("bgArrow"), hide("moregames1"), bg2soundChannel, after(500, "funB1"),
         enable("bgArrow")});
  // A purchase turns the pointer off for the product bought, so each entry enables the whole shelf
  // again.
  for (int carried = firstProduct; carried <= lastProduct; ++carried)
    entry({enable(productCarriedAs(carried))});
  entry({listen, wayBack, moreGames("moregames1")});

  // The request bubble asks for what its frame `asked` shows.
  const auto request = [](int asked) -> shell::Acts {
    // Setting this frame also decides which product the basket accepts, so it is more than a
    // picture.
    return {panel2sound, frame("drmMc", asked), zoomIn("drmMc", 1)};
  };
  // The message stays for 2600 ms before `next`, which is a messageGoes step; 500 ms later the
  // request follows.
  const auto message = [](const char* next) -> shell::Acts {
    return {panel2sound, frame("drmMc1", 2), zoomIn("drmMc1", 1), after(2600, next)};
  };
  const auto messageGoes = [](const char* next) -> shell::Acts {
    return {zoomOut("drmMc1", 1), after(500, next)};
  };
  // Does what `request` does and also returns the message bubble to frame 1, as the message left
  // it on 2.
  const auto requestAfterMessage = [](int asked) -> shell::Acts {
    return {panel2sound, frame("drmMc1", 1), frame("drmMc", asked), zoomIn("drmMc", 1)};
  };
  // The opening doesn't follow the numbers: funB1, funBs2, funB3, funB4, funB2, funB5. Its delays,
  // with the 500 ms at entry, put the first request 5800 ms after the scene is entered. Until then
  // "drmMc" is set only to frame 14, which no purchase asks for.
  steps({
      {"funB1",
       {iconsound, slide("ModelMc", X(-89)), slide("basketMc", X(234)), after(500, "funBs2")}},
      {"funBs2", {cutsound, zoomIn("moregames1", 1), zoomIn("menuBut1", 1), after(500, "funB3")}},
      {"funB3", {panel2sound, frame("drmMc", 14), zoomIn("drmMc", 1), after(3400, "funB4")}},
      {"funB4", {zoomOut("drmMc", 1), after(400, "funB2")}},
      {"funB2", {panel2sound, zoomIn("bgArrow", 1), after(500, "funB5")}},
      {"funB5", request(2)},
      {"funB6", request(3)},
      {"funB7", request(4)},
      {"funB8", message("funB9")},
      {"funB9", messageGoes("funB10")},
      {"funB10", requestAfterMessage(5)},
      {"funB11", request(6)},
      {"funB12", request(7)},
      {"funB13", message("funB14")},
      {"funB14", messageGoes("funB15")},
      {"funB15", requestAfterMessage(8)},
      {"funB16", request(9)},
      {"funB17", request(10)},
      {"funB18", message("funB19")},
      {"funB19", messageGoes("funB20")},
      {"funB20", requestAfterMessage(11)},
      {"funB21", request(12)},
      {"funB22", {panel2sound, frame("drmMc1", 3), zoomIn("drmMc1", 1)}},
  });

  // The arrow's own frame records which page is showing, so each press must change the frame
  // together with the slide.
  presses({
      {"bgArrow", shows("bgArrow", 1), {frame("bgArrow", 2), slide("purchaseBg", X(secondPage))}},
      {"bgArrow", shows("bgArrow", 2), {frame("bgArrow", 1), slide("purchaseBg", X(firstPage))}},
      {"drmMc1.nextBtnMc", {rollsound1, used, leave(SceneLabel::page11)}},
  });
  // Every product on the shelf can be lifted, wanted or not; the drop rule tells them apart.
  for (int carried = firstProduct; carried <= lastProduct; ++carried) {
    const std::string product = productCarriedAs(carried);
    presses({{product, {carry(carried, rollsound1), frame(product, 2)}}});
    const Purchase* wanted = purchaseCarriedAs(carried);
    // Over the basket, `when` decides: cursor frame 3 is accepted only while the bubble shows
    // frame 2, and a product nobody asks for has `never`, so its empty accept list doesn't matter.
    // A refusal sounds and plays the wrong-answer clip, while a drop elsewhere just puts the
    // product back on frame 1.
    drops({{.carried = carried,
            .onto = "basketMc.hit",
            .accept = wanted ? shell::Acts{winnersound, release, takesPointer(product, false),
                                           playsFrom("basketMc.stareff"), flyIn(wanted->slot, 2),
                                           zoomOut("drmMc", 1), after(600, wanted->next)}
                             : shell::Acts{},
            .otherwise = shell::putBack({frame(product, 1)}),
            .when = wanted ? shows("drmMc", wanted->request) : never,
            .refused = shell::Acts{wrongsound, playsFrom("basketMc.wrongAnim"), release,
                                   frame(product, 1)}}});
  }
}

}  // namespace level1
