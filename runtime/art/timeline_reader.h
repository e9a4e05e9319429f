#pragma once

#include <optional>
#include <string>
#include <vector>

#include "runtime/art/member_reader.h"
#include "runtime/symbol.h"

namespace rt {

// The most frames a clip may have: enough for any scene, and a slip of the keyboard cannot make
// a clip of a billion frames.
inline constexpr int kMostFrames = 10000;

// Where an instance of a timeline is written in its file, to name it in problems.
struct InstanceSource {
  std::string where;  // "children[3]", or "children[3] (i = 7)" for one of an "each"
  std::string place;  // the whole path with its name: `symbols.root.children[3] ("dragMc")`
};

struct ReadTimeline {
  Timeline timeline;
  std::vector<InstanceSource> sources;  // one per instance
};

// A clip symbol from the members of its object: frames, labels, stops and children, with every
// "each" child written out and everything that lies outside the frames found. None when
// something is wrong; the file's problems say what.
std::optional<ReadTimeline> readTimeline(MemberReader& symbol, FileProblems& problems);

}  // namespace rt
