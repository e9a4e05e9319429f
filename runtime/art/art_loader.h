#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "runtime/library.h"
#include "runtime/render/svg_pictures.h"

namespace rt {

// What loading the art library came to.
struct ArtLoad {
  bool ok = false;
  // One line per problem, naming its file and place as a JSON path, e.g.
  // `assets/art/root.json: symbols.root.children[3] ("dragMc"): unknown symbol "DragCursr"`.
  std::vector<std::string> problems;
};

// Reads the art library in `folder`: every `*.json` file directly in it, in file-name order,
// each an object with one member "symbols" from symbol name to symbol (assets/README.md tells the
// format). Picture boxes come from `pictures`, which must read the same folder. Every symbol is
// added to `library`, which is then linked.
//
// Nothing is half-loaded: when ok is false the caller must not use `library`. Problems found
// while reading leave it as it was; those that only linking finds (against symbols it had
// before) leave it holding the new symbols, unlinked. Never throws.
ArtLoad loadArt(const std::filesystem::path& folder, SvgPictures& pictures, Library& library);

}  // namespace rt
