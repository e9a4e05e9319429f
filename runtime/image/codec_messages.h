#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace rt {

// What the codec libraries said about one picture, held back until it is done: a failed
// picture then logs one line with its reason, and a good one logs its warnings.
class CodecMessages {
 public:
  // Warnings logged per picture; the rest are only counted, so a hostile file cannot flood
  // the log.
  static constexpr std::size_t kShownWarnings = 4;

  // Keeps a library warning.
  void warn(std::string_view message) noexcept;
  // Marks the picture failed; only the first reason is kept, later ones are its echoes.
  void fail(std::string_view reason) noexcept;
  bool failed() const { return failed_; }

  // Logs "[runtime] image: cannot ACTION: REASON" on failure, else each warning under
  // "[runtime] image: ACTION warning: ".
  void log(std::string_view action) const noexcept;

 private:
  std::vector<std::string> warnings_;
  std::size_t unshownWarnings_ = 0;
  std::string failure_;
  bool failed_ = false;
};

}  // namespace rt
