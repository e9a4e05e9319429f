/*
 * Loads the game's art library, compares it with what the code expects, prints each gap and turns
 * the result into an exit code.
 */
#include "app/check_art.h"

#include <cstdio>

#include "app/game_art.h"
#include "runtime/art/art_check.h"

namespace app {

int checkArt(const Options& options) {
  const auto folder = artFolder(options);
  rt::SvgPictures pictures(folder);
  rt::Library library;
  // Returns before the comparison, so 1 is left to mean a library that loaded but lacks something.
  if (!loadGameArt(folder, pictures, library)) return 2;
  const auto expected = gameArtExpectations();
  const auto lacking = rt::checkArt(library, expected);
  for (const auto& line : lacking)
    std::printf("lacking: %s\n", line.c_str());
  if (lacking.empty())
    std::printf("%s: %zu symbols, and all %zu things the code needs are there\n", folder.c_str(),
                library.names().size(), expected.size());
  return lacking.empty() ? 0 : 1;
}

}  // namespace app
