// The two menus: the category menu, a strip of six categories in two pages, and the option
// menu, which shows the chosen category's strip of six options in three pages. A strip pages
// only while it stands on a stop: a press while it slides does nothing.
#include <array>

#include "scenes/decorating/decorating_scene.h"

namespace decorating {

namespace {

using shell::X;
using shell::Y;

const std::string categories = "iconMc.Mk1";
const std::string nextCategories = "iconMc.Nooo1";
const std::string previousCategories = "iconMc.booo1";
constexpr double firstCategories = -62;
constexpr double secondCategories = -582;

// Where each category's option strip stands on its first, middle and last page.
struct Stops {
  double first, middle, last;
};
constexpr std::array<Stops, 6> optionStops{{{536, 12, -534},
                                            {532, -8, -540},
                                            {529, 7, -533},
                                            {529, 13, -499},
                                            {499, -1, -481},
                                            {518, -16, -522}}};

std::string strip(int category) {
  return "subiconMc.Mk" + std::to_string(category);
}
std::string next(int category) {
  return "subiconMc.No" + std::to_string(category);
}
std::string previous(int category) {
  return "subiconMc.bo" + std::to_string(category);
}

}  // namespace

void DecoratingScene::categoryMenu() {
  clips({{"DecoratingCategoryMenu",
          1,
          {frame(previousCategories, 2), disable(previousCategories), enable(nextCategories)}}});
  presses({
      {nextCategories,
       standsAt(categories, X(firstCategories)),
       {rollsound1, frame(previousCategories, 1), enable(previousCategories),
        disable(nextCategories), frame(nextCategories, 2), slide(categories, X(secondCategories))}},
      {previousCategories,
       standsAt(categories, X(secondCategories)),
       {rollsound1, frame(nextCategories, 1), enable(nextCategories), disable(previousCategories),
        frame(previousCategories, 2), slide(categories, X(firstCategories))}},
  });
  for (int category = 1; category <= 6; ++category)
    presses({{categories + ".butM" + std::to_string(category),
              {effectsound, frame("subiconMc", category), setY("subiconMc", 49),
               flyIn("subiconMc", 2), flyOut("iconMc", 2)}}});
}

void DecoratingScene::optionMenu() {
  clips({{"DecoratingOptionMenu",
          1,
          {stop, enable("subiconMc.clsbtn"), enable("subiconMc.clrbtn")}}});
  presses({{"subiconMc.clsbtn", {cutsound, flyOut("subiconMc", 2), flyIn("iconMc", 2)}}});
  for (int category = 1; category <= 6; ++category) {
    const Stops& stop = optionStops[category - 1];
    const std::string at = strip(category);
    // Shown afresh, a category's strip stands on its first page.
    clips({{"DecoratingOptionMenu",
            category,
            {frame(previous(category), 2), disable(previous(category)), enable(next(category))}}});
    const shell::When here = shows("subiconMc", category);
    presses({
        {next(category),
         here && standsAt(at, X(stop.first)),
         {rollsound1, frame(previous(category), 1), enable(previous(category)),
          slide(at, X(stop.middle))}},
        {next(category),
         here && standsAt(at, X(stop.middle)),
         {rollsound1, disable(next(category)), frame(next(category), 2), slide(at, X(stop.last))}},
        {previous(category),
         here && standsAt(at, X(stop.last)),
         {rollsound1, frame(next(category), 1), enable(next(category)), slide(at, X(stop.middle))}},
        {previous(category),
         here && standsAt(at, X(stop.middle)),
         {rollsound1, disable(previous(category)), frame(previous(category), 2),
          slide(at, X(stop.first))}},
    });
  }
}

}  // namespace decorating
