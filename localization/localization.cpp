/*
 * Joins the text localizer to its language picker: a choice in the picker reaches changeLang, and
 * the localizer's hooks pass languages added and chosen back to the picker.
 */
#include "localization/localization.h"

namespace localization {

// The base constructor adds no language, so picker_ exists before added or changedTo can use it.
Localization::Localization(LocalizerDevice device, rt::Library& library, int columns,
                           std::string_view alignment)
    : TextFieldLocalizer(std::move(device), banner),
      picker_(std::make_unique<McComboBox>(
          library, *this, [this](const LocLanguage& language) { changeLang(language); }, columns,
          alignment)) {}

Localization::~Localization() = default;

std::shared_ptr<rt::Clip> Localization::mcComboBox() {
  redrawTextFieldsText();
  return picker_->view();
}

std::string Localization::cased(std::string_view text, std::string_view mode) const {
  return gameCase(text, mode);
}

void Localization::changedTo(const LocLanguage& language) {
  picker_->redrawChosenLang(language);
}

void Localization::added(const LocLanguage& language) {
  picker_->addLang(language);
}

}  // namespace localization
