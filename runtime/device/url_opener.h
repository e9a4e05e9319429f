#pragma once

#include <string_view>

namespace rt {

// Opens an address outside the game: a store page or a web page, in the store app or the
// browser. Only addresses that openableAddress() accepts are opened; any other is refused and
// logged.
class UrlOpener {
 public:
  virtual ~UrlOpener() = default;

  // Whether the address was accepted and handed on (not whether a page appeared).
  virtual bool open(std::string_view url) = 0;
};

}  // namespace rt
