/*
 * Takes bytes straight from the stream's buffer, so the rest of an overlong line is skipped
 * without being stored.
 */
#include "app/driver/line_reader.h"

namespace app {

bool readLine(std::istream& in, std::string& line, std::size_t keep) {
  line.clear();
  std::streambuf* buffer = in.rdbuf();
  if (!buffer || !in.good()) return false;
  bool any = false;
  bool carriage = false;  // the last byte kept was "\r"
  for (int c = buffer->sbumpc(); c != std::char_traits<char>::eof(); c = buffer->sbumpc()) {
    any = true;
    if (c == '\n') {
      if (carriage) line.pop_back();
      return true;
    }
    if (line.size() < keep) {
      line.push_back(static_cast<char>(c));
      carriage = c == '\r';
    } else {
      // This byte was dropped, so a "\r" kept before it belongs to the line's text and must not be
      // removed.
      carriage = false;
    }
  }
  // sbumpc() does not touch the stream's state, so the end is marked here for the next call to
  // return false.
  in.setstate(std::ios::eofbit);
  if (carriage) line.pop_back();
  return any;
}

}  // namespace app
