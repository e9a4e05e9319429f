#pragma once

#include <string>
#include <vector>

#include "runtime/library.h"

namespace rt {

// What code expects of the art, declared next to the code that uses it, so that the checker
// finds what the artist must add before the game would miss it.
struct ArtExpectation {
  std::string symbol;   // the clip symbol whose timeline holds the path, e.g. "root"
  std::string path;     // instance names joined by dots, from that symbol; empty: the symbol itself
  std::string frame;    // a label or a frame number of `symbol` on which the path's first instance
                        // must be present; empty: any frame
  int totalFrames = 0;  // frames of the symbol the path ends at; 0: any
  std::vector<std::string> labels;  // labels it must have
};

// One line for each expectation the library does not meet, beginning with its symbol, e.g.
// `root: "dragMc.hitMc" is missing (no child "hitMc" in symbol "DragCursor")`. The path's
// later segments may be present on any frame of their clip; where one name stands for children
// of different symbols, the path is there when it is through one of them, and the frames and
// labels are needed of every symbol it can end at. Works on a library linked or not.
std::vector<std::string> checkArt(const Library& library,
                                  const std::vector<ArtExpectation>& expectations);

}  // namespace rt
