#pragma once

#include "localization/loc_language.h"
#include "localization/localization_dictionary.h"

// The cross-promotion module's names for the dictionary and the language: the game's own
// implementation under its namespace, so that the two can never behave differently.
namespace com::kalvoran::localization {

using LocalizationDictionary = ::localization::LocalizationDictionary;
using LocLanguage = ::localization::LocLanguage;

}  // namespace com::kalvoran::localization
