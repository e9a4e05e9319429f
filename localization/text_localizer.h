#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "localization/case_modes.h"
#include "localization/loc_language.h"
#include "localization/localization_dictionary.h"
#include "runtime/embedded_resource.h"
#include "runtime/storage/local_stores.h"
#include "runtime/text_field.h"

namespace localization {

// Where a localizer keeps its language choice, and what it measures texts with.
struct LocalizerDevice {
  rt::LocalStores& stores;
  std::string language;  // the device's language setting ("sv-SE")
  std::shared_ptr<const rt::TextMeasurer> measurer;
};

// A string table's localizer: it owns the table's languages and the current one, and puts the
// text of a key into a text field, cased, fitted into the field's area (AreaFit) and centred on
// the vertical centre the field had at its first call. Every field it fills is remembered with
// the parameters of that first call, so that a change of language re-renders them all. Fields
// are the display's: a field that no longer exists is forgotten.
//
// The choice is kept in the store "localization": the short code in "loc" (which the
// cross-promotion screens read and write too) and, in "locIcon", the icon label of the row a
// parent picked, so that a pick of one of two rows sharing a code (Spanish of Argentina and
// Arabic, both "AR") brings that row back. A row found from the device is stored by its code
// alone, and found again by the code.
class TextFieldLocalizer : public LocalizationDictionary {
 public:
  static constexpr std::string_view store = "localization";
  static constexpr std::string_view codeField = "loc";
  static constexpr std::string_view rowField = "locIcon";
  static constexpr std::string_view MENU_ALIGNMENT_LEFT = "menuAlignmentLeft";
  static constexpr std::string_view MENU_ALIGNMENT_CENTER = "menuAlignmentCenter";

  virtual ~TextFieldLocalizer();
  TextFieldLocalizer(const TextFieldLocalizer&) = delete;
  TextFieldLocalizer& operator=(const TextFieldLocalizer&) = delete;

  // One row of a string table's languages.
  struct LanguageRow {
    std::string_view resource;  // the embedded text's name ("TranslateClass_EN")
    std::string_view iconLabel;
    std::string_view shortCode;
    std::string_view longName;
  };

  // Adds a language built from an embedded translation resource (decoded, not parsed yet).
  void addLanguage(std::span<const unsigned char> resource, std::string iconLabel,
                   std::string shortCode, std::string longName);
  // Adds `rows` in order, each with its text from `texts`; a row whose text is missing is
  // logged and left out.
  void addLanguages(std::span<const LanguageRow> rows, std::span<const rt::EmbeddedResource> texts);
  // Chooses the language: the row stored, else the stored code, else the device's language cut
  // to two letters, each matched upper-cased from the last row back; else the first row. Then
  // changes to it, which stores it.
  void loadCookiesOrUseOSlangOrSetDefault();
  // Makes `language` (one of languages()) current, as picked by the player: stores it (the row
  // too), parses its text and re-renders every field.
  void changeLang(const LocLanguage& language);

  // Fills `tf` with the text of `dicKey` in `toCase`, fitted within `maxLine` lines and, with
  // `toCenter`, centred on the field's first vertical centre. Only the first call for a field
  // stores its parameters (with `setY`); later calls, re-renders too, use those. Does nothing
  // before a language is chosen. A key without a text shows as "!!!KEY!!!".
  void locText(const std::shared_ptr<rt::TextField>& tf, std::string_view dicKey, int maxLine = 3,
               bool setY = true, std::string_view toCase = CASE_NO, bool toCenter = true);
  // Fits `text` (as it is) into `tf`: bold, from `size` + 1 (-1: the field's size) a point
  // smaller at a time, within `maxLine` lines; with `center`, centred on the field's vertical
  // centre. With `remember`, the field's first such call is stored and re-fits use it (unless
  // `oneOff`).
  void writeInArea(const std::shared_ptr<rt::TextField>& tf, std::string text, int maxLine = 1,
                   double size = -1, bool center = true, bool remember = true, bool oneOff = false);
  // Re-renders every field locText filled (newest first), then redrawAreas.
  void redrawTextFieldsText();
  // Re-fits every field writeInArea remembered with the text it shows now (newest first).
  void redrawAreas();

  // The current language; null before the first change.
  const LocLanguage* langNow() const { return now_ ? &languages_[*now_] : nullptr; }
  const std::vector<LocLanguage>& languages() const { return languages_; }
  // Fields remembered by locText and by writeInArea that still exist.
  std::size_t localizedFields() const;
  std::size_t areaFields() const;

 protected:
  // Logs `banner` ("[Localization v1.70]").
  TextFieldLocalizer(LocalizerDevice device, std::string_view banner);

  // `text` in case mode `mode`, by this localizer's rule.
  virtual std::string cased(std::string_view text, std::string_view mode) const = 0;
  // What follows a change of language (the picker shows it).
  virtual void changedTo(const LocLanguage& language) = 0;
  // What follows adding a language (its button in the picker).
  virtual void added(const LocLanguage& language) { (void)language; }

 private:
  struct TextParams {
    std::string key;
    int centreY = 0;
    int maxLine = 1;
    std::string toCase;
    double startSize = 0;
    bool toCenter = true;
  };
  struct AreaParams {
    double centreY = 0;
    int maxLine = 1;
    double startSize = 0;
    bool center = true;
  };
  template <typename Params>
  struct Registered {
    std::weak_ptr<rt::TextField> field;
    std::optional<Params> params;
  };
  template <typename Params>
  using Registry = std::vector<Registered<Params>>;

  template <typename Params>
  static Registered<Params>* find(Registry<Params>& registry, const rt::TextField& field);
  // Runs `action` on every field of `registry` that still exists, the newest first, and
  // forgets the others.
  template <typename Params, typename Action>
  static void newestFirst(Registry<Params>& registry, Action action);
  template <typename Params>
  static std::size_t living(const Registry<Params>& registry);
  // The font-size correction of the current language.
  double sizeAdditive() const;
  // Makes row `row` current; `picked` by the player, its row is stored too.
  void changeTo(std::size_t row, bool picked);
  // The row to start in: the stored row, else the stored or the device's code; none matching.
  std::optional<std::size_t> chosenRow();

  LocalizerDevice device_;
  std::vector<LocLanguage> languages_;
  std::optional<std::size_t> now_;  // the current row
  Registry<TextParams> texts_;
  Registry<AreaParams> areas_;
};

}  // namespace localization
