#pragma once

#include <memory>
#include <string_view>

#include "localization/mc_combo_box.h"
#include "localization/text_localizer.h"
#include "runtime/library.h"

namespace localization {

// The game's localizer: a TextFieldLocalizer whose first-word capitals are the letters a to z,
// with the language picker, which gets a button for every language added and shows every
// change of language.
class Localization : public TextFieldLocalizer {
 public:
  static constexpr std::string_view banner = "[Localization v1.70]";

  // The picker is built from `library`'s art with `columns` columns and `alignment`.
  Localization(LocalizerDevice device, rt::Library& library, int columns = 3,
               std::string_view alignment = MENU_ALIGNMENT_CENTER);
  ~Localization() override;

  // Re-renders every field, then yields the picker for whoever places it (null without its art).
  std::shared_ptr<rt::Clip> mcComboBox();
  const McComboBox& picker() const { return *picker_; }

 protected:
  std::string cased(std::string_view text, std::string_view mode) const override;
  void changedTo(const LocLanguage& language) override;
  void added(const LocLanguage& language) override;

 private:
  std::unique_ptr<McComboBox> picker_;
};

}  // namespace localization
