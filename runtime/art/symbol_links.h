#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "runtime/art/symbol_reader.h"

namespace rt {

// The checks that need every file at once: each child shows a symbol that is there (one of
// `known`), and no clip contains itself, which could never be built. Problems go to `lines`,
// each named by the file and place of the symbol.
void checkSymbolLinks(const std::vector<ReadSymbol>& symbols,
                      const std::set<std::string, std::less<>>& known,
                      std::vector<std::string>& lines);

}  // namespace rt
