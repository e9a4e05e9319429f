#pragma once

#include <string>
#include <vector>

namespace rt {

// What code expects of the art, declared next to the code that uses it, so that the art checker
// finds what the artist must add before the game would miss it.
struct ArtExpectation {
  std::string symbol;   // the clip symbol whose timeline holds the path, e.g. "root"
  std::string path;     // instance names joined by dots, from that symbol; empty: the symbol itself
  std::string frame;    // a label or a frame number of `symbol` on which the path's first instance
                        // must be present; empty: any frame
  int totalFrames = 0;  // frames of the symbol the path ends at; 0: any
  int leastFrames = 0;  // frames it must have at least (the code sends it there); 0: any
  std::vector<std::string> labels;  // labels it must have
  int innerFrame = 0;  // a frame of the clip holding the path's last instance, on which that
                       // instance must be present (a guide's zone on its frame); 0: any
};

}  // namespace rt
