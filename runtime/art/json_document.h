#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

#include "runtime/art/file_problems.h"

namespace rt {

// A JSON document of the art, its members kept in the order the file gives them so that
// problems come in that order too.
using ArtJson = nlohmann::ordered_json;

// Reads the text of one art file. Bad JSON gives none and a problem at its line and column. A
// member given twice in one object, which JSON readers would keep only one of, is a problem too
// (the document still comes back, so that the rest of it is checked).
std::optional<ArtJson> readJsonDocument(std::string_view text, FileProblems& problems);

}  // namespace rt
