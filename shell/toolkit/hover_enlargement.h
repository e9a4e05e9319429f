#pragma once

#include <functional>
#include <memory>

#include "runtime/display_object.h"
#include "runtime/stage.h"

namespace shell {

// The hover enlargement of buttons. Rolling over a registered object plays the roll sound and
// makes it `overMc`, 0.03 larger each way (the mute buttons `snd_mc` and `snd_mc1` 0.06); the
// next pointer-out anywhere on the stage takes the enlargement off again and clears `overMc`.
// The enlargement is added apart from the object's own scale (rt::DisplayObject::enlargement),
// so the own scale is never touched: a zoom running meanwhile, or a scene setting a scale,
// cannot leave a button larger or smaller for good. Copies share the same state; listeners hold
// it weakly.
class HoverEnlargement {
 public:
  static constexpr double step = 0.03;

  // `rollSound` plays `rollsound` (the shell wires it to the audio; empty: silent).
  HoverEnlargement(rt::Stage& stage, std::function<void()> rollSound);

  // Enlarges `object` on roll-over from now on (listener "itemOverFun"; never doubled).
  void enlargeOnHover(rt::DisplayObject& object) const;
  // Enlarges it no more; an enlargement it has now is taken off.
  void stopEnlarging(rt::DisplayObject& object) const;

  // itemOverFun: what a roll-over of a registered object does.
  void itemOver(rt::DisplayObject& object) const;
  // outFun: what the pointer leaving does.
  void out() const;
  // The object now enlarged, or null.
  std::shared_ptr<rt::DisplayObject> overMc() const;
  // Ends the hover state at once, as the pointer leaving would (the title entry does it).
  void clear() const { out(); }

  static bool isMuteButton(const rt::DisplayObject& object);

 private:
  struct State;
  explicit HoverEnlargement(std::shared_ptr<State> state) : state_(std::move(state)) {}

  std::shared_ptr<State> state_;
};

}  // namespace shell
