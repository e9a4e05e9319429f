/*
 * Accepts ids by exact length and alphabet alone, so a well-formed one may still be unknown to the
 * network; the build's own pair comes from macros and is returned unchecked.
 */
#include "services/second_network/network_ids.h"

#include <algorithm>
#include <cstddef>

namespace services {
namespace {

// Uppercase fails too: "a1" passes at length 2, "A1" does not.
bool lowercaseHex(std::string_view text, std::size_t length) {
  return text.size() == length && std::all_of(text.begin(), text.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
         });
}

}  // namespace

bool wellFormedAppId(std::string_view appId) {
  return lowercaseHex(appId, 24);
}
bool wellFormedAppSignature(std::string_view signature) {
  return lowercaseHex(signature, 40);
}

std::string_view buildAppId() {
  return BRISOLDE_SECOND_NETWORK_APP_ID;
}
std::string_view buildAppSignature() {
  return BRISOLDE_SECOND_NETWORK_APP_SIGNATURE;
}

}  // namespace services
