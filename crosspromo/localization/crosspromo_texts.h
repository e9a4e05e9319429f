#pragma once

#include <span>

#include "runtime/embedded_resource.h"

namespace com::kalvoran::localization {

// The cross-promotion screens' translation texts, built into the executable from
// crosspromo/localization/texts/: one resource a language ("LocKALVORAN_EN", ...), in the
// table's order. The first, English, is every language's reserve.
std::span<const rt::EmbeddedResource> crosspromoTexts();

}  // namespace com::kalvoran::localization
