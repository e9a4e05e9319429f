/*
 * Plugs the cross-promotion casing rule and the changeLangEvent callback into the game's text
 * localizer, whose overridable hooks they fill; a language change with no callback set passes
 * silently.
 */
#include "crosspromo/localization/localization_pub.h"

namespace com::kalvoran::localization {

LocalizationPub::LocalizationPub(::localization::LocalizerDevice device, int, std::string_view)
    : TextFieldLocalizer(std::move(device), banner) {}

std::string LocalizationPub::cased(std::string_view text, std::string_view mode) const {
  return ::localization::crosspromoCase(text, mode);
}

void LocalizationPub::changedTo(const ::localization::LocLanguage&) {
  if (changeLangEvent) changeLangEvent();
}

}  // namespace com::kalvoran::localization
