/*
 * Stores a copy of each address that acceptAddress() passes, repeats included, opening nothing.
 */
#include "runtime/device/recording_url_opener.h"

#include "runtime/device/openable_address.h"

namespace rt {

bool RecordingUrlOpener::open(std::string_view url) {
  if (!acceptAddress(url)) return false;
  opened_.emplace_back(url);
  return true;
}

}  // namespace rt
