#include "crosspromo/localization/loc_kalvoran.h"

#include "crosspromo/localization/crosspromo_keys.h"
#include "crosspromo/localization/crosspromo_texts.h"
#include "runtime/debug_log.h"

namespace com::kalvoran::localization {

namespace {

static_assert(crosspromoKeyList[0] == LocKALVORAN::IDS_TR_MORE_GAMES &&
              crosspromoKeyList[1] == LocKALVORAN::IDS_TR_NEW &&
              crosspromoKeyList[2] == LocKALVORAN::IDS_TR_INSTALL);

LocKALVORAN* registered = nullptr;

constexpr std::string_view reserveResource = "LocKALVORAN_EN";

// In this order: the choice searches from the last row back, so "EN" finds English (UK) and
// "AR" Arabic, as in the game's table. The names are written in lower case here.
constexpr ::localization::TextFieldLocalizer::LanguageRow rows[] = {
    {"LocKALVORAN_EN", "en_us", "EN", "english"},   {"LocKALVORAN_UK", "en_uk", "EN", "english"},
    {"LocKALVORAN_RU", "ru", "RU", "русский"},      {"LocKALVORAN_FR", "fr", "FR", "français"},
    {"LocKALVORAN_AR", "es_ar", "AR", "español"},   {"LocKALVORAN_MX", "es_mx", "MX", "español"},
    {"LocKALVORAN_BR", "br", "BR", "português"},    {"LocKALVORAN_PT", "pt", "PT", "português"},
    {"LocKALVORAN_NL", "nl", "NL", "nederlands"},   {"LocKALVORAN_ZH", "zh", "ZH", "中文"},
    {"LocKALVORAN_DE", "de", "DE", "deutsch"},      {"LocKALVORAN_ES", "es", "ES", "español"},
    {"LocKALVORAN_IT", "it", "IT", "italiano"},     {"LocKALVORAN_JA", "ja", "JA", "日本語"},
    {"LocKALVORAN_PL", "pl", "PL", "język polsk"},  {"LocKALVORAN_SV", "sv", "SV", "svenska"},
    {"LocKALVORAN_TR", "tr", "TR", "türkçe"},       {"LocKALVORAN_KO", "ko", "KO", "한국어"},
    {"LocKALVORAN_ARA", "ar", "AR", "العربية"},     {"LocKALVORAN_MS", "ms", "MS", "bahasa Melayu"},
    {"LocKALVORAN_TH", "th", "TH", "ไทย"},          {"LocKALVORAN_DA", "da", "DA", "dansk"},
    {"LocKALVORAN_FI", "fi", "FI", "suomi"},        {"LocKALVORAN_HU", "hu", "HU", "magyar"},
    {"LocKALVORAN_NB", "nb", "NB", "norsk bokmål"}, {"LocKALVORAN_HI", "hi", "HI", "हिन्दी, हिंदी"},
    {"LocKALVORAN_CS", "cs", "CS", "čeština"},
};

}  // namespace

LocKALVORAN::LocKALVORAN(::localization::LocalizerDevice device)
    : LocalizationPub(std::move(device), 3, MENU_ALIGNMENT_CENTER) {
  if (!registered) registered = this;
  addLanguages(rows, crosspromoTexts());
  // The first choice is made without a reserve; from here on English answers what a language
  // lacks.
  loadCookiesOrUseOSlangOrSetDefault();
  if (const rt::EmbeddedResource* english = rt::findResource(crosspromoTexts(), reserveResource)) {
    reserveDictionary(english->bytes);
  } else {
    rt::debugLog("[crosspromo] the game has no text \"" + std::string(reserveResource) +
                 "\": missing texts stay empty");
  }
}

LocKALVORAN::~LocKALVORAN() {
  if (registered == this) registered = nullptr;
}

LocKALVORAN* LocKALVORAN::instance() {
  return registered;
}

}  // namespace com::kalvoran::localization
