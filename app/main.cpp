// Brisolde: a lasagna cooked in three levels by a child, in a window with sound, or headless in
// virtual time for tests and bots. The artist's tools --show and --check-art read the same art;
// the translators' --check-text reads one translation text as the game would.
#include <cstdio>
#include <string>
#include <vector>

#include "app/assets_folder.h"
#include "app/check_art.h"
#include "app/check_text.h"
#include "app/data_dir.h"
#include "app/options.h"
#include "app/play_headless.h"
#include "app/play_window.h"
#include "app/show_symbol.h"

int main(int argc, char** argv) {
  std::string error;
  const auto options = app::parseOptions(std::vector<std::string>(argv + 1, argv + argc), error);
  if (!error.empty()) {
    std::fprintf(stderr, "brisolde: %s\n%s", error.c_str(), app::usage);
    return 2;
  }
  if (options.help) {
    std::fputs(app::usage, stdout);
    return 0;
  }
  // The texts are built in; everything else reads the assets.
  const bool checksTexts = !options.checkText.empty() || options.checkTexts;
  if ((options.checkArt || !checksTexts) &&
      !app::checkAssetsFolder(app::assetsFolder(), options.art.empty(), error)) {
    std::fprintf(stderr, "brisolde: %s\n", error.c_str());
    return 2;
  }
  if (options.checkArt) return app::checkArt(options);
  if (checksTexts) return app::checkText(options);
  if (!options.show.empty()) return app::showSymbol(options);
  if (!options.dataDir.empty() && !app::makeDataDir(options.dataDir, error)) {
    std::fprintf(stderr, "brisolde: %s\n", error.c_str());
    return 2;
  }
  return options.headless ? app::playHeadless(options) : app::playWindow(options);
}
