/*
 * Builds the script of the decorating scene. The constructor registers the entry actions, the
 * timed opening steps and the show button, then calls the four methods that add the pieces, the
 * two menus and the decorations. The static helpers turn category and option numbers into instance
 * paths and cursor frames, so these parts address the same clips.
 */
#include "scenes/decorating/decorating_scene.h"

#include "shell/toolkit/scene_label.h"

namespace decorating {

namespace {

using shell::SceneLabel;
using shell::X;
using shell::Y;

}  // namespace

const std::string DecoratingScene::plate = "bgMc.plateMc";

std::string DecoratingScene::piecePlace(int k) {
  return plate + ".thin" + std::to_string(k);
}

std::string DecoratingScene::layer(int category) {
  return plate + ".deco" + std::to_string(category);
}

std::string DecoratingScene::option(int category, int k) {
  return "subiconMc.Mk" + std::to_string(category) + "." + optionName(category, k);
}

// Doubles the category's letter: category 3 with option 4 gives 'a' + 2 = 'c', hence "cc4". A
// category outside 1 to 6 would name no option.
std::string DecoratingScene::optionName(int category, int k) {
  return std::string(2, static_cast<char>('a' + category - 1)) + std::to_string(k);
}

// Six cursor frames a category: category 1, option 1 is 28 and category 6, option 6 is 27 + 30 + 6
// = 63.
int DecoratingScene::carriedOption(int category, int k) {
  return 27 + 6 * (category - 1) + k;
}

DecoratingScene::DecoratingScene(const shell::GameShell& shell)
    : SceneScript(shell, {.label = std::string(SceneLabel::page3),
                          .handlers = {.press = "downfun2", .release = "upfun2"},
                          .givesWayTo = {"moregames2", "menuBut6"},
                          .wayBack = {"menuBut6", "menuBut6func"}}) {
  // Reaching level 3 marks it, however the scene is left.
  entry({stopRoot, wipe, bg2soundChannel, set(shell::selectNo3, 1)});
  // The menus and the dish wait off screen.
  entry({setY("subiconMc", -500), setY("iconMc", -500), setY("bgMc.tableMc", 1000),
         setY(plate, 1000), setX("bgMc.Model", 1800)});
  // The count must restart at 0, because the category menu comes only when it is exactly 2: a
  // leftover 2 would become 3 with the next piece.
  entry({hide("menuBut6"), hide("moregames2"), hide("showbut"), setY("subPanel", -500),
         set(countR, 0)});
  for (int category = 1; category <= 6; ++category)
    entry({enable("iconMc.Mk1.butM" + std::to_string(category))});
  // An empty plate at every entry.
  for (int category = 1; category <= 6; ++category)
    entry({frame(layer(category), "end")});
  entry({frame(piecePlace(1), 3), frame(piecePlace(2), 3), after(600, "funAAs1"), listen,
         enable("showbut"), wayBack, moreGames("moregames2")});

  steps({
      {"funAAs1", {cutsound, slide("bgMc.Model", X(1306)), after(600, "funAys1")}},
      {"funAys1",
       {iconsound, slide("bgMc.tableMc", Y(415)), slide(plate, Y(168)), after(400, "funAys2")}},
      {"funAys2", {iconsound, slide("subPanel", Y(51)), after(400, "funAs2")}},
      {"funAs2",
       {panel2sound, zoomIn("moregames2", 1), zoomIn("menuBut6", 1), zoomIn("showbut", 1)}},
  });
  // The dish as it is, bare or decorated, goes on to be shown and kept.
  presses({{"showbut", {clicksound, used, leave(SceneLabel::finalPage)}}});

  pieces();
  categoryMenu();
  optionMenu();
  decorations();
}

}  // namespace decorating
