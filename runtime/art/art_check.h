#pragma once

#include <string>
#include <vector>

#include "runtime/art_expectation.h"
#include "runtime/library.h"

namespace rt {

// One line for each expectation the library does not meet, beginning with its symbol, e.g.
// `root: "dragMc.hitMc" is missing (no child "hitMc" in symbol "DragCursor")`. The path's
// later segments may be present on any frame of their clip; where one name stands for children
// of different symbols, the path is there when it is through one of them, and the frames and
// labels are needed of every symbol it can end at. Works on a library linked or not.
std::vector<std::string> checkArt(const Library& library,
                                  const std::vector<ArtExpectation>& expectations);

}  // namespace rt
