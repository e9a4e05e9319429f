#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/clip.h"
#include "runtime/text_field.h"

namespace shell {

// What the root keeps of the game's localizer, which the boot's string-table step brings: the
// game's clips fill their texts through it. A label that appears before it is given (the
// preloader's, built with the root's first frame) is filled the moment it is.
class RootLocalizer {
 public:
  // locTx(field, key, line limit, store the call, case mode): the key's text in the field,
  // fitted, and re-rendered on every change of language.
  using LocTx =
      std::function<void(const std::shared_ptr<rt::TextField>& field, std::string_view key,
                         int maxLine, bool setY, std::string_view toCase)>;
  // The language picker, for the clip that places it; null when there is none.
  using PickerSource = std::function<std::shared_ptr<rt::Clip>()>;

  // Takes the localizer, and fills the fields that waited for it.
  void give(LocTx locTx, PickerSource mcComboBox);
  bool given() const { return static_cast<bool>(locTx_); }

  // As LocTx; kept until the localizer is given.
  void locTx(const std::shared_ptr<rt::TextField>& field, std::string_view key, int maxLine,
             bool setY, std::string_view toCase);
  // The picker; null before the localizer is given or when it has none.
  std::shared_ptr<rt::Clip> mcComboBox() const;

 private:
  struct Waiting {
    std::weak_ptr<rt::TextField> field;
    std::string key;
    int maxLine;
    bool setY;
    std::string toCase;
  };
  LocTx locTx_;
  PickerSource mcComboBox_;
  std::vector<Waiting> waiting_;
};

}  // namespace shell
