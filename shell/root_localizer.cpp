/*
 * Passes text requests to the localizer, or queues them until give brings one and fills them in
 * the order they came.
 */
#include "shell/root_localizer.h"

#include <utility>

namespace shell {

void RootLocalizer::give(LocTx locTx, PickerSource mcComboBox) {
  locTx_ = std::move(locTx);
  mcComboBox_ = std::move(mcComboBox);
  if (!locTx_) return;
  // The queue is emptied as it is taken, so a second give fills nothing twice; a field destroyed
  // while waiting is skipped.
  for (const Waiting& waiting : std::exchange(waiting_, {}))
    if (const auto field = waiting.field.lock())
      locTx_(field, waiting.key, waiting.maxLine, waiting.setY, waiting.toCase);
}

void RootLocalizer::locTx(const std::shared_ptr<rt::TextField>& field, std::string_view key,
                          int maxLine, bool setY, std::string_view toCase) {
  if (!field) return;
  if (locTx_) {
    locTx_(field, key, maxLine, setY, toCase);
  } else {
    waiting_.push_back({field, std::string(key), maxLine, setY, std::string(toCase)});
  }
}

std::shared_ptr<rt::Clip> RootLocalizer::mcComboBox() const {
  return mcComboBox_ ? mcComboBox_() : nullptr;
}

}  // namespace shell
