#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/debug_log.h"

namespace fuzz {

// The bytes libFuzzer hands over, as text.
inline std::string_view textOf(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// The game's findings on bad bytes are log lines; printing every one would be most of the time
// spent. Set once, in LLVMFuzzerInitialize.
inline void quietLog() {
  rt::setLogSink([](std::string_view) {});
}

// Several files in one input: the parts between lines "--" ("\n--\n"), at most `most` of them
// (the rest stays in the last), so that the corpus stays readable text.
inline std::vector<std::string_view> parts(std::string_view input, std::size_t most) {
  constexpr std::string_view separator = "\n--\n";
  std::vector<std::string_view> found;
  while (found.size() + 1 < most) {
    const auto cut = input.find(separator);
    if (cut == std::string_view::npos) break;
    found.push_back(input.substr(0, cut));
    input.remove_prefix(cut + separator.size());
  }
  found.push_back(input);
  return found;
}

// A broken promise of the code under test: said, then libFuzzer keeps the input as a crash.
[[noreturn]] inline void broken(const char* what) {
  std::fprintf(stderr, "fuzz: %s\n", what);
  std::abort();
}

}  // namespace fuzz
