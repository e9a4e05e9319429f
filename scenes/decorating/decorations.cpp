// The decorations: an option dragged onto the plate shows in its category's layer, in place of
// the category's option before; the clear button empties the layer of the category shown.
#include "scenes/decorating/decorating_scene.h"

namespace decorating {

void DecoratingScene::decorations() {
  for (int category = 1; category <= 6; ++category) {
    std::vector<std::string> group;
    for (int k = 1; k <= 6; ++k) {
      const int carried = carriedOption(category, k);
      presses({{option(category, k), {carry(carried, rollsound)}}});
      drops({{carried,
              plate,
              {dressupsound, release, frame(layer(category), k), photoIn(layer(category), 1)},
              shell::putBack({wrongsound})}});
      group.push_back(optionName(category, k));
    }
    setups({optionButtons("DecoratingOptionStrip" + std::to_string(category), group)});
    presses({{"subiconMc.clrbtn",
              shows("subiconMc", category),
              {rollsound1, frame(layer(category), "end")}}});
  }
}

}  // namespace decorating
