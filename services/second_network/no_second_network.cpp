/*
 * Answers the first start with one debug line and later ones with silence, ignoring the ids.
 */
#include "services/second_network/no_second_network.h"

#include "runtime/debug_log.h"

namespace services {

void NoSecondNetwork::start(std::string_view, std::string_view) {
  if (logged_) return;
  logged_ = true;
  rt::debugLog("[second network] none on this device: no interstitials from it");
}

}  // namespace services
