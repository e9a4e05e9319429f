#pragma once

#include <filesystem>
#include <vector>

#include "app/options.h"
#include "runtime/art_expectation.h"
#include "runtime/library.h"
#include "runtime/render/svg_pictures.h"

namespace app {

// The art library's folder: --art, or the game's own.
std::filesystem::path artFolder(const Options& options);

// Reads and checks the whole library. On a problem it writes every one to standard error and
// returns false: the game must not start on a half-loaded library.
bool loadGameArt(const std::filesystem::path& folder, rt::SvgPictures& pictures,
                 rt::Library& library);

// Everything the game's code needs of the art, gathered from the code that needs it.
std::vector<rt::ArtExpectation> gameArtExpectations();

}  // namespace app
