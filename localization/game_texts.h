#pragma once

#include <span>

#include "runtime/embedded_resource.h"

namespace localization {

// The game's translation texts, built into the executable from localization/texts/: one
// resource a language, named as its string table names it ("TranslateClass_EN", ...), in the
// table's order.
std::span<const rt::EmbeddedResource> gameTexts();

}  // namespace localization
