// Brisolde: a lasagna cooked in three levels by a child. Until the game's scenes arrive, it
// plays a small sample kitchen on the runtime's real parts: in a window with sound, or headless
// in virtual time for tests.
#include <cstdio>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/play_headless.h"
#include "app/play_window.h"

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
  return options.headless ? app::playHeadless(options) : app::playWindow(options);
}
