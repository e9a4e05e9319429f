/*
 * Moves a scene's guide clip between frames and marks the hit area that counts there. enable goes
 * to the frame first and only then looks for the area, since it may be placed on that frame alone.
 * The button mode it sets is what isEnabled checks on a press.
 */
#include "shell/toolkit/guide.h"

#include "runtime/debug_log.h"

namespace shell {

void Guide::show(int frame) const {
  if (const auto guide = root_.findClip(path_)) {
    guide->gotoAndStop(frame);
  } else {
    rt::debugLog("[shell] guide: the root has no clip \"" + path_ + "\"");
  }
}

void Guide::enable(int frame, std::string_view area) const {
  show(frame);
  if (const auto found = root_.find(path_ + "." + std::string(area))) {
    found->setButtonMode(true);
  } else {
    rt::debugLog("[shell] guide: \"" + path_ + "\" has no \"" + std::string(area) + "\" on frame " +
                 std::to_string(frame));
  }
}

int Guide::frame() const {
  const auto guide = root_.findClip(path_);
  return guide ? guide->currentFrame() : 1;
}

bool Guide::isEnabled(const rt::DisplayObject* pressed, std::string_view area) {
  return pressed && pressed->name() == area && pressed->buttonMode();
}

}  // namespace shell
