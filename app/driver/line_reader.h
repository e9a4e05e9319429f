#pragma once

#include <cstddef>
#include <istream>
#include <string>

namespace app {

// Reads the next line of `in` into `line`, without its end ("\n" or "\r\n"). Of a line longer
// than `keep` bytes only the first `keep` are kept and the rest is skipped, so that no line can
// take all the memory. False at the end of the input, when there was no line left.
bool readLine(std::istream& in, std::string& line, std::size_t keep);

}  // namespace app
