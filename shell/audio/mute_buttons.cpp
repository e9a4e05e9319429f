/*
 * Finds the two button clips by name under the root and reads or sets their frames, keeping no
 * copy of the state. Every lookup goes through find, which logs a lost root or a missing clip and
 * returns null; callers turn that into frame 0, "off" or "not pressed".
 */
#include "shell/audio/mute_buttons.h"

#include <string>

namespace shell {

namespace {

std::string_view clipName(MuteButtons::Button button) {
  return button == MuteButtons::Button::Music ? "snd_mc" : "snd_mc1";
}

}  // namespace

std::shared_ptr<rt::Clip> MuteButtons::root() const {
  return root_.lock();
}

std::shared_ptr<rt::Clip> MuteButtons::find(Button button) const {
  const std::shared_ptr<rt::Clip> root = root_.lock();
  if (!root) {
    missing_.log("[audio] the root is gone: its mute buttons with it, so no sound starts");
    return nullptr;
  }
  const std::shared_ptr<rt::DisplayObject> child = root->childByName(clipName(button));
  // The result shares ownership with the child while pointing at its Clip side, so the clip stays
  // alive as long as the caller holds it.
  if (rt::Clip* clip = child ? child->asClip() : nullptr)
    return std::shared_ptr<rt::Clip>(child, clip);
  missing_.log("[audio] no clip " + std::string(clipName(button)) +
               " on the root: its sounds stay off");
  return nullptr;
}

int MuteButtons::frame(Button button) const {
  const std::shared_ptr<rt::Clip> clip = find(button);
  // 0 is neither on (1) nor off (2), so a missing button keeps its sounds from starting.
  return clip ? clip->currentFrame() : 0;
}

bool MuteButtons::isOn(Button button) const {
  return frame(button) == 1;
}

void MuteButtons::show(Button button, bool on) {
  if (const std::shared_ptr<rt::Clip> clip = find(button)) clip->gotoAndStop(on ? 1 : 2);
}

bool MuteButtons::isPressed(Button button, const rt::Event& press) const {
  const rt::DisplayObject* target = press.targetObject();
  if (!target) return false;
  const std::shared_ptr<rt::Clip> clip = find(button);
  // Its off-stroke or its face may be what the finger lands on: any part of it counts.
  return clip && clip->contains(*target);
}

}  // namespace shell
