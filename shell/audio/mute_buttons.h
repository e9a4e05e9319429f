#pragma once

#include <memory>
#include <string_view>

#include "runtime/clip.h"
#include "runtime/event.h"
#include "runtime/sound/once_log.h"

namespace shell {

// The two mute buttons on the root: snd_mc for the music, snd_mc1 for the effects. Their frames
// are the state (1: on, 2: off), so they are read from the clips each time; they are looked up
// by name on each call too, as the root shows them only from the title on.
class MuteButtons {
 public:
  enum class Button { Music, Effects };

  // A weak reference: the display owns the root.
  explicit MuteButtons(std::weak_ptr<rt::Clip> root) : root_(std::move(root)) {}

  // The root, or null once the display let it go.
  std::shared_ptr<rt::Clip> root() const;
  // Shows frame 1. False while the button is not on the root: its sounds stay off.
  bool isOn(Button button) const;
  // The frame the button shows; 0 while it is not on the root.
  int frame(Button button) const;
  // Shows frame 1 (on) or 2 (off) and rests there.
  void show(Button button, bool on);
  // Whether the press landed on the button: its pressable inner part (snd1_mc, snd1_mc1), or
  // any other part of it in either state, or the button itself.
  bool isPressed(Button button, const rt::Event& press) const;

 private:
  std::shared_ptr<rt::Clip> find(Button button) const;

  std::weak_ptr<rt::Clip> root_;
  mutable rt::OnceLog missing_;
};

}  // namespace shell
