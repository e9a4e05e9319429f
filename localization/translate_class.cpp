/*
 * Builds the game's string table and keeps the pointer through which other code finds it. The
 * constructor registers the object, adds a language for each row that has a text among those from
 * gameTexts(), and then chooses one. The languages must be in place first, because the choice
 * searches them.
 */
#include "localization/translate_class.h"

#include "localization/game_texts.h"
#include "runtime/debug_log.h"

namespace localization {

namespace {

// Not owned: the first object constructed sets it and the same object clears it.
TranslateClass* registered = nullptr;

// In this order: the choice searches from the last row back, so "EN" finds English (UK) and
// "AR" Arabic. The Russian name begins with a Latin P, as it always has.
constexpr TextFieldLocalizer::LanguageRow rows[] = {
    {"TranslateClass_EN", "en_us", "EN", "English"},
    {"TranslateClass_DA", "da", "DA", "Dansk"},
    {"TranslateClass_DE", "de", "DE", "Deutsch"},
    {"TranslateClass_UK", "en_uk", "EN", "English"},
    {"TranslateClass_ES", "es", "ES", "Español"},
    {"TranslateClass_AR", "es_ar", "AR", "Español"},
    {"TranslateClass_MX", "es_mx", "MX", "Español"},
    {"TranslateClass_FR", "fr", "FR", "Français"},
    {"TranslateClass_IT", "it", "IT", "Italiano"},
    {"TranslateClass_PL", "pl", "PL", "Język polsk"},
    {"TranslateClass_HU", "hu", "HU", "Magyar"},
    {"TranslateClass_NL", "nl", "NL", "Nederlands"},
    {"TranslateClass_NB", "nb", "NB", "Norsk bokmål"},
    {"TranslateClass_BR", "br", "BR", "Português"},
    {"TranslateClass_PT", "pt", "PT", "Português"},
    {"TranslateClass_RU", "ru", "RU", "Pусский"},
    {"TranslateClass_SV", "sv", "SV", "Senska"},
    {"TranslateClass_FI", "fi", "FI", "Suomi"},
    {"TranslateClass_TR", "tr", "TR", "Türkçe"},
    {"TranslateClass_MS", "ms", "MS", "Bahasa Melayu"},
    {"TranslateClass_ZH", "zh", "ZH", "中文"},
    {"TranslateClass_JA", "ja", "JA", "日本語"},
    {"TranslateClass_KO", "ko", "KO", "한국어"},
    {"TranslateClass_ARA", "ar", "AR", "العربية"},
    {"TranslateClass_TH", "th", "TH", "ไทย"},
    {"TranslateClass_HI", "hi", "HI", "हिन्दी, हिंदी"},
};

}  // namespace

TranslateClass::TranslateClass(LocalizerDevice device, rt::Library& library)
    : Localization(std::move(device), library) {
  // Comes before the two steps below, so code they call can already reach this object through
  // instance().
  if (!registered) registered = this;
  addLanguages(rows, gameTexts());
  // With nothing stored, "pt-BR" is cut to "PT" and finds TranslateClass_PT, not the BR row; a
  // code without a row falls back to the first.
  loadCookiesOrUseOSlangOrSetDefault();
}

TranslateClass::~TranslateClass() {
  if (registered == this) registered = nullptr;
}

TranslateClass* TranslateClass::instance() {
  return registered;
}

}  // namespace localization
