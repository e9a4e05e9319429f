#pragma once

#include <optional>
#include <string>
#include <vector>

#include "runtime/art/file_problems.h"
#include "runtime/art/json_document.h"
#include "runtime/art/timeline_reader.h"
#include "runtime/render/svg_pictures.h"
#include "runtime/symbol.h"

namespace rt {

// A symbol as read from its file, with what the checks across files need to name its places.
struct ReadSymbol {
  std::string name;
  std::string file;   // as problem lines begin
  std::string place;  // `symbols.<name>`
  Symbol::Art art;
  std::vector<InstanceSource> sources;  // one per instance of a clip's timeline
};

// Reads symbol `name` of a file: a picture, a shape, a text or a clip, told apart by the member
// that only that kind has. None when something is wrong; the file's problems say what.
std::optional<ReadSymbol> readSymbol(const std::string& name, const ArtJson& json,
                                     FileProblems& problems, SvgPictures& pictures);

}  // namespace rt
