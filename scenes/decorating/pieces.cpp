// The two first pieces: each lifted from its panel and laid on its place on the dish, whose
// outline shows while it is carried. With both laid the panel goes and the category menu comes.
#include "scenes/decorating/decorating_scene.h"

namespace decorating {

namespace {

using shell::Y;

std::string inPanel(int k) {
  return "subPanel.Mj" + std::to_string(k);
}

}  // namespace

void DecoratingScene::pieces() {
  setups({optionButtons("DecoratingPiecePanel", {"Mj1", "Mj2"})});
  unguardedSteps({
      {"countRFunc",
       {add(countR, 1),
        onlyIf(is(countR, 2), {iconsound, slide("subPanel", Y(-500)), slide("iconMc", Y(79))})}},
  });
  for (const int k : {1, 2}) {
    presses(
        {{inPanel(k), {carry(183 + k, rollsound), frame(piecePlace(k), 2), frame(inPanel(k), 2)}}});
    drops({{183 + k,
            piecePlace(k),
            {dressupsound, release, frame(piecePlace(k), 1), photoIn(piecePlace(k), 1),
             frame(inPanel(k), 3), step("countRFunc")},
            shell::putBack({wrongsound, frame(piecePlace(k), 3), frame(inPanel(k), 1)})}});
  }
}

}  // namespace decorating
