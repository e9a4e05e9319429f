/*
 * Finds and loads the art library, and separately lists what the code expects of it. loadGameArt
 * reads a folder into the library and prints the problems found. gameArtExpectations needs no art:
 * it registers the scenes on a shell of its own and adds the needs of the views and services that
 * live outside the scenes.
 */
#include "app/game_art.h"

#include <cstdio>

#include "app/assets_folder.h"
#include "crosspromo/banner_carousel.h"
#include "crosspromo/more_games_view.h"
#include "runtime/art/art_loader.h"
#include "runtime/sound/recording_sound.h"
#include "scenes/cooking/cooking.h"
#include "scenes/decorating/decorating.h"
#include "scenes/level1/level1.h"
#include "services/house_ads.h"
#include "services/loading_overlay.h"
#include "services/privacy/privacy_policy.h"
#include "services/rating/stage_rating_prompt.h"
#include "shell/game_shell.h"

namespace app {

std::filesystem::path artFolder(const Options& options) {
  return options.art.empty() ? assetsFolder() / "art" : std::filesystem::path(options.art);
}

bool loadGameArt(const std::filesystem::path& folder, rt::SvgPictures& pictures,
                 rt::Library& library) {
  const auto loaded = rt::loadArt(folder, pictures, library);
  // Problems are printed whether or not the load succeeded; `ok` alone decides the result.
  for (const auto& problem : loaded.problems)
    std::fprintf(stderr, "brisolde: %s\n", problem.c_str());
  if (!loaded.ok)
    std::fprintf(stderr, "brisolde: the art library in %s is broken; not starting\n",
                 folder.c_str());
  return loaded.ok;
}

// The runtime, the sound and the shell are local and declared in the order of their dependence, so
// the shell goes first at the end.
std::vector<rt::ArtExpectation> gameArtExpectations() {
  // The scripts are declared without playing: nothing of the runtime runs.
  rt::Runtime runtime;
  rt::RecordingSound sound(runtime.clock(), assetsFolder() / "sounds");
  shell::GameShell shell(runtime, sound);
  level1::addScenes(shell);
  cooking::addScene(shell);
  decorating::addScene(shell);
  // Asked only after the three scenes are added, because the shell can answer only for scenes it
  // has been given. A new scene must be added above as well as in startGame, and a new view with
  // art needs a loop like those below.
  auto expectations = shell.artExpectations();
  for (auto& expectation : com::kalvoran::MoreGamesView::artExpectations())
    expectations.push_back(std::move(expectation));
  for (auto& expectation : services::LoadingOverlay::artExpectations())
    expectations.push_back(std::move(expectation));
  for (auto& expectation : services::HouseAds::artExpectations())
    expectations.push_back(std::move(expectation));
  for (auto& expectation : privacy::PrivacyPolicy::artExpectations())
    expectations.push_back(std::move(expectation));
  for (auto& expectation : services::StageRatingPrompt::artExpectations())
    expectations.push_back(std::move(expectation));
  for (auto& expectation : com::kalvoran::BannerCarousel::artExpectations())
    expectations.push_back(std::move(expectation));
  return expectations;
}

}  // namespace app
