#pragma once

#include <functional>
#include <memory>
#include <string>

#include "runtime/container.h"
#include "runtime/web/web_client.h"

namespace com::kalvoran {

// Brings one banner picture from the server into its holder: an icon or a version-1
// background. The bytes are the server's, so they go through the runtime's decoder and its
// size limits; a picture that fails, on the network or in the decoder, writes "Error: ..." and
// the holder stays as it was.
class LoadThumb {
 public:
  // A version-1 background's design size along and across.
  static constexpr double backgroundLong = 780;
  static constexpr double backgroundShort = 300;

  // Loads `address` and puts it, smoothed, on top of `holder`: 780 × 300 as a horizontal
  // background, 300 × 780 as a vertical one, else `size` × `size`; then `loaded` runs. Nothing
  // happens once the holder is gone. The request may be cancelled through the handle.
  static rt::WebRequest load(rt::WebClient& web, const std::string& address,
                             std::weak_ptr<rt::Container> holder, bool background = false,
                             bool horizontal = false, double size = 192,
                             std::function<void()> loaded = {});
};

}  // namespace com::kalvoran
