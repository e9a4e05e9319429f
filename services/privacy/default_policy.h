#pragma once

#include <span>
#include <string_view>

#include "runtime/embedded_resource.h"

namespace privacy {

// The texts built into the executable from services/privacy/texts/; "privacy_default" is the
// policy shown while no download has succeeded.
std::span<const rt::EmbeddedResource> privacyTexts();

// The built-in policy, as rich text.
std::string_view defaultPolicy();

}  // namespace privacy
