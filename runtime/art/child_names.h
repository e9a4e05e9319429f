#pragma once

#include <string_view>

#include "runtime/art/file_problems.h"
#include "runtime/art/timeline_reader.h"

namespace rt {

// Finds two children of one name on one frame, which code could not tell apart: one problem per
// pair, on the first frame they share. False when there is one.
bool checkChildNames(const ReadTimeline& read, std::string_view place, FileProblems& problems);

}  // namespace rt
