#pragma once

#include <functional>
#include <string_view>

#include "localization/text_localizer.h"

namespace com::kalvoran::localization {

// The cross-promotion screens' localizer: a TextFieldLocalizer without a picker, whose
// first-word capitals are any character after a space, in any script. It keeps the language
// it chose until it is asked to choose again; a change of language calls changeLangEvent.
class LocalizationPub : public ::localization::TextFieldLocalizer {
 public:
  static constexpr std::string_view banner = "[LocalizationPub v1.73]";

  // The column count and the alignment are a picker's, which this localizer has none of.
  explicit LocalizationPub(::localization::LocalizerDevice device, int columns = 3,
                           std::string_view alignment = MENU_ALIGNMENT_CENTER);

  // Called after every change of language, when set.
  std::function<void()> changeLangEvent;
  // No picker: always null.
  std::nullptr_t mcComboBox() const { return nullptr; }

 protected:
  std::string cased(std::string_view text, std::string_view mode) const override;
  void changedTo(const ::localization::LocLanguage& language) override;
};

}  // namespace com::kalvoran::localization
