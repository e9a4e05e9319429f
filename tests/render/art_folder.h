#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "tests/support/temp_folder.h"

namespace rt::test {

// A folder of SVG files of a test's own, removed with it.
using ArtFolder = TempFolder;

// The game's own art library, for tests that draw the real pictures.
inline std::filesystem::path gameArtFolder() {
  return BRISOLDE_GAME_ART_DIR;
}

// Pictures the tests draw: a red disc on a transparent square, and a square filled edge to edge.
inline constexpr std::string_view kRedDisc =
    R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 40 40">)"
    R"(<circle cx="20" cy="20" r="16" fill="#ff0000"/></svg>)";
inline constexpr std::string_view kBlueSquare =
    R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10">)"
    R"(<rect width="10" height="10" fill="#0000ff"/></svg>)";

}  // namespace rt::test
