/*
 * Finds the built-in policy text and returns a view of its embedded bytes, empty when absent.
 */
#include "services/privacy/default_policy.h"

namespace privacy {

std::string_view defaultPolicy() {
  const rt::EmbeddedResource* text = rt::findResource(privacyTexts(), "privacy_default");
  if (!text) return {};
  return {reinterpret_cast<const char*>(text->bytes.data()), text->bytes.size()};
}

}  // namespace privacy
