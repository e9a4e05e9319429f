#include "shell/toolkit/hover_enlargement.h"

#include "runtime/event.h"

namespace shell {

namespace {
constexpr std::string_view itemOverName = "itemOverFun";
constexpr std::string_view outName = "outFun";
}  // namespace

// What is enlarged now.
struct HoverEnlargement::State {
  rt::Stage& stage;
  std::function<void()> rollSound;
  std::weak_ptr<rt::DisplayObject> over;
};

HoverEnlargement::HoverEnlargement(rt::Stage& stage, std::function<void()> rollSound)
    : state_(std::make_shared<State>(State{.stage = stage, .rollSound = std::move(rollSound)})) {}

void HoverEnlargement::enlargeOnHover(rt::DisplayObject& object) const {
  std::weak_ptr<State> weak = state_;
  std::weak_ptr<rt::DisplayObject> target = object.weak_from_this();
  object.addEventListener(rt::events::rollOver, itemOverName, [weak, target](rt::Event&) {
    const auto state = weak.lock();
    const auto enlarged = target.lock();
    if (state && enlarged) HoverEnlargement(state).itemOver(*enlarged);
  });
}

void HoverEnlargement::stopEnlarging(rt::DisplayObject& object) const {
  object.removeEventListener(rt::events::rollOver, itemOverName);
  if (state_->over.lock().get() == &object) out();
}

void HoverEnlargement::itemOver(rt::DisplayObject& object) const {
  State& s = *state_;
  if (s.rollSound) s.rollSound();
  // Another object still enlarged (no pointer-out came between): it shrinks back first, so no
  // object keeps an enlargement that nobody will take off.
  if (s.over.lock()) out();
  s.over = object.weak_from_this();
  // Kept apart from the object's own scale, which a zoom may be changing at the same time.
  object.setEnlargement(isMuteButton(object) ? 2 * step : step);

  std::weak_ptr<State> weak = state_;
  s.stage.addEventListener(rt::events::pointerOut, outName, [weak](rt::Event&) {
    if (const auto state = weak.lock()) HoverEnlargement(state).out();
  });
}

void HoverEnlargement::out() const {
  State& s = *state_;
  if (const auto object = s.over.lock()) object->setEnlargement(0);
  s.over.reset();
  s.stage.removeEventListener(rt::events::pointerOut, outName);
}

std::shared_ptr<rt::DisplayObject> HoverEnlargement::overMc() const {
  return state_->over.lock();
}

bool HoverEnlargement::isMuteButton(const rt::DisplayObject& object) {
  return object.name() == "snd_mc" || object.name() == "snd_mc1";
}

}  // namespace shell
