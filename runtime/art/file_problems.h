#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rt {

// Collects the problems of one file of the art library, each one line that begins with the
// file, so that an artist can go straight to the place.
class FileProblems {
 public:
  // Lines go to `lines`, which must outlive this.
  FileProblems(std::string file, std::vector<std::string>& lines)
      : file_(std::move(file)), lines_(lines) {}

  const std::string& file() const { return file_; }
  // Adds "<file>: <place>: <message>"; an empty place is the file as a whole.
  void add(std::string_view place, std::string_view message);
  // Every line collected so far, of this file and the ones before it.
  std::size_t count() const { return lines_.size(); }

 private:
  std::string file_;
  std::vector<std::string>& lines_;
};

// `text` in double quotes, as problem lines name members, symbols and instances.
std::string inQuotes(std::string_view text);

}  // namespace rt
