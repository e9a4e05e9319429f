/*
 * Writes texts into fields in the current language and shrinks them to fit. Languages are added
 * first; then a stored, device or picked choice sets the current one, fills the dictionary and
 * redraws. Until that has happened locText does nothing, not even register the field. Two
 * registries hold weak references to fields: texts_ for those written by key, areas_ for those
 * whose own text is fitted again. locText looks a key up and hands the result to writeInArea,
 * which does the fitting.
 */
#include "localization/text_localizer.h"

#include <algorithm>
#include <cmath>

#include "localization/area_fit.h"
#include "runtime/ascii.h"
#include "runtime/debug_log.h"

namespace localization {

namespace {

// Languages whose words run long are written a little smaller, whatever the fit found.
double sizeAdditiveOf(std::string_view shortCode) {
  if (shortCode == "SV") return -2;
  if (shortCode == "FR" || shortCode == "PL") return -1;
  return 0;
}

int clampedLines(int maxLine) {
  return std::clamp(maxLine, 1, 999);
}

std::string upperAscii(std::string_view text) {
  std::string result(text);
  for (char& c : result)
    c = rt::asciiUpper(c);
  return result;
}

// The field's drawn width over its drawn height, as the display scales it.
double aspect(const rt::TextField& field) {
  const rt::Matrix toStage = field.transformToStage();
  return toStage.d != 0 ? toStage.a / toStage.d : 1;
}

}  // namespace

TextFieldLocalizer::TextFieldLocalizer(LocalizerDevice device, std::string_view banner)
    : device_(std::move(device)) {
  rt::debugLog(banner);
}

TextFieldLocalizer::~TextFieldLocalizer() = default;

template <typename Params>
TextFieldLocalizer::Registered<Params>* TextFieldLocalizer::find(Registry<Params>& registry,
                                                                 const rt::TextField& field) {
  for (auto& entry : registry)
    if (entry.field.lock().get() == &field) return &entry;
  return nullptr;
}

void TextFieldLocalizer::addLanguage(std::span<const unsigned char> resource, std::string iconLabel,
                                     std::string shortCode, std::string longName) {
  languages_.emplace_back(decodeTranslation(resource), std::move(iconLabel), std::move(shortCode),
                          std::move(longName));
  added(languages_.back());
}

void TextFieldLocalizer::addLanguages(std::span<const LanguageRow> rows,
                                      std::span<const rt::EmbeddedResource> texts) {
  for (const LanguageRow& row : rows) {
    const rt::EmbeddedResource* text = rt::findResource(texts, row.resource);
    // The other rows still load, so a language's index in languages_ can be lower than its row
    // here.
    if (!text) {
      rt::debugLog("[localization] the game has no text \"" + std::string(row.resource) + "\"");
      continue;
    }
    addLanguage(text->bytes, std::string(row.iconLabel), std::string(row.shortCode),
                std::string(row.longName));
  }
}

std::optional<std::size_t> TextFieldLocalizer::chosenRow() {
  const auto stored = device_.stores.get(store, codeField);
  const std::string code =
      upperAscii((stored && !stored->empty() ? *stored : device_.language).substr(0, 2));
  if (stored && !stored->empty()) {
    // The row picked, as long as the code stored beside it is still its code.
    if (const auto row = device_.stores.get(store, rowField)) {
      for (std::size_t i = 0; i < languages_.size(); ++i)
        if (languages_[i].iconLabel() == *row && languages_[i].shortCode() == code) return i;
    }
  }
  // Several languages can share a code; searching from the end, the one added last wins.
  for (std::size_t i = languages_.size(); i-- > 0;)
    if (languages_[i].shortCode() == code) return i;
  return std::nullopt;
}

void TextFieldLocalizer::loadCookiesOrUseOSlangOrSetDefault() {
  if (languages_.empty()) return;
  // Without a match the first language added is taken. Its code is stored too, but the row is left
  // out of the write because nobody picked it.
  changeTo(chosenRow().value_or(0), false);
}

void TextFieldLocalizer::changeLang(const LocLanguage& language) {
  // The caller may pass a copy, as the picker does, so label and code are compared besides the
  // address.
  const auto row = std::find_if(languages_.begin(), languages_.end(), [&](const LocLanguage& l) {
    return &l == &language ||
           (l.iconLabel() == language.iconLabel() && l.shortCode() == language.shortCode());
  });
  if (row == languages_.end()) {
    rt::debugLog("[localization] changeLang: \"" + language.iconLabel() +
                 "\" is no language of this table");
    return;
  }
  changeTo(static_cast<std::size_t>(row - languages_.begin()), true);
}

void TextFieldLocalizer::changeTo(std::size_t row, bool picked) {
  now_ = row;
  const LocLanguage& language = languages_[row];
  // The code and the row picked are one choice, written at once: a crash between two writes
  // would pair the new code with the old row, which can name a third language.
  rt::KeyValueStore::Fields choice{{std::string(codeField), language.shortCode()}};
  if (picked) choice.emplace(std::string(rowField), language.iconLabel());
  device_.stores.change(store, choice);
  // The redraw reads now_ and the dictionary, so both are set before it. changedTo comes last,
  // when the picker's name can be fitted with the new language's size cut.
  parseAndFillDic(language.strFile());
  redrawTextFieldsText();
  changedTo(language);
}

void TextFieldLocalizer::locText(const std::shared_ptr<rt::TextField>& tf, std::string_view dicKey,
                                 int maxLine, bool setY, std::string_view toCase, bool toCenter) {
  if (!now_ || !tf) return;
  // Kept with the parameters, so that later renders do not start from a size already shrunk. Size
  // 20 gives 21 here; writeInArea adds 1 and AreaFit takes 1 off, so 21 is tried first.
  const double startSize = std::trunc(tf->format().size) + 1;
  auto* entry = find(texts_, *tf);
  if (!entry) {
    texts_.push_back({tf, std::nullopt});
    entry = &texts_.back();
  } else {
    setY = false;  // the first call's parameters win
  }
  TextParams params{std::string(dicKey), 0, maxLine, std::string(toCase), startSize, toCenter};
  if (setY) {
    // With y 10, height 40 and scale 0.5 the centre is 10 + 40 * 0.5 / 2 = 20. It is kept from
    // before the field is moved, so centring again does not drift.
    params.centreY = static_cast<int>(tf->y() + tf->fieldHeight() * tf->scaleY() / 2);
    params.maxLine = clampedLines(maxLine);
    entry->params = params;
  } else if (entry->params) {
    params = *entry->params;
  }
  std::string text = getTxt(params.key);
  if (text.empty()) text = "!!!" + params.key + "!!!";
  // One-off, so that a field written by key does not join areas_ as well and get fitted twice in a
  // redraw.
  writeInArea(tf, cased(text, params.toCase), params.maxLine, params.startSize, false, false, true);
  if (params.toCenter) tf->setY(-2 + params.centreY - tf->textHeight() * aspect(*tf) / 2);
}

void TextFieldLocalizer::writeInArea(const std::shared_ptr<rt::TextField>& tf, std::string text,
                                     int maxLine, double size, bool center, bool remember,
                                     bool oneOff) {
  if (!tf) return;
  rt::TextFormat format = tf->format();
  format.bold = true;
  double centreY = tf->y() + tf->fieldHeight() * tf->scaleY() / 2;
  // A new field is registered unless the call is one-off. For a field registered earlier, the
  // parameters stored then replace the caller's, so the 0 and -1 from redrawAreas give way to
  // them.
  auto* entry = find(areas_, *tf);
  if (!entry && !oneOff) {
    areas_.push_back({tf, std::nullopt});
    entry = &areas_.back();
  } else {
    remember = false;
  }
  // AreaFit starts one point below its start size, so 1 is added to try the size asked for first:
  // 12 gives 13, and 12 is tried.
  double startSize = std::trunc(size == -1 ? tf->format().size : size) + 1;
  const double storedStart = startSize;
  if (!remember && entry && entry->params) {
    centreY = entry->params->centreY;
    maxLine = entry->params->maxLine;
    startSize = entry->params->startSize;
    center = entry->params->center;
  }
  if (startSize < 0) startSize = 30;
  const double r = aspect(*tf);
  const long percent = std::lround(r * 100);
  AreaFit fit(device_.measurer, percent == 75 || percent == 80 ? 1.1 : 1);
  const double fitted = fit.fit(*tf, format, text, maxLine, startSize);
  // The language's cut comes after the fit, so it can just make the text smaller: 14 found for SV
  // is written at 12.
  format.size = std::trunc(fitted) + sizeAdditive();
  tf->setFormat(format);
  // remember is still true only when this call made the entry, so entry is not null here.
  if (remember) entry->params = AreaParams{centreY, clampedLines(maxLine), storedStart, center};
  if (center) tf->setY(-2 + centreY - tf->textHeight() * r / 2);
}

template <typename Params, typename Action>
void TextFieldLocalizer::newestFirst(Registry<Params>& registry, Action action) {
  // Goes backward, so that erasing a dead entry does not shift those still to visit. The locked
  // pointer keeps the field alive through the action.
  for (std::size_t i = registry.size(); i-- > 0;) {
    if (const auto field = registry[i].field.lock()) {
      action(field);
    } else {
      registry.erase(registry.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
}

template <typename Params>
std::size_t TextFieldLocalizer::living(const Registry<Params>& registry) {
  return static_cast<std::size_t>(std::count_if(
      registry.begin(), registry.end(), [](const auto& entry) { return !entry.field.expired(); }));
}

void TextFieldLocalizer::redrawTextFieldsText() {
  // The empty key and the 0 give way to the parameters locText kept. Texts go before areas, so
  // that a field in both is fitted again with its new text.
  newestFirst(texts_, [this](const auto& field) { locText(field, {}, 0, false); });
  redrawAreas();
}

void TextFieldLocalizer::redrawAreas() {
  newestFirst(areas_, [this](const auto& field) { writeInArea(field, field->text(), 0, -1); });
}

std::size_t TextFieldLocalizer::localizedFields() const {
  return living(texts_);
}

std::size_t TextFieldLocalizer::areaFields() const {
  return living(areas_);
}

double TextFieldLocalizer::sizeAdditive() const {
  // Before a language is chosen there is no row to read a code from, so the size is left as
  // fitted.
  return now_ ? sizeAdditiveOf(languages_[*now_].shortCode()) : 0;
}

}  // namespace localization
