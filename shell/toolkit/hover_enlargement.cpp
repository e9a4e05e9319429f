#include "shell/toolkit/hover_enlargement.h"

#include "runtime/event.h"

namespace shell {

namespace {
constexpr std::string_view itemOverName = "itemOverFun";
constexpr std::string_view outName = "outFun";
}  // namespace

// What is enlarged and by how much: the scale it had and the scale it was given, so that
// taking the enlargement off restores the first exactly.
struct HoverEnlargement::State {
  rt::Stage& stage;
  std::function<void()> rollSound;
  std::weak_ptr<rt::DisplayObject> over;
  double ownX = 1, ownY = 1;
  double enlargedX = 1, enlargedY = 1;
  double added = 0;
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

void HoverEnlargement::itemOver(rt::DisplayObject& object) const {
  State& s = *state_;
  if (s.rollSound) s.rollSound();
  // Another object still enlarged (no pointer-out came between): it shrinks back first, so no
  // object keeps an enlargement that nobody will take off.
  if (s.over.lock()) out();
  s.over = object.weak_from_this();
  s.added = isMuteButton(object) ? 2 * step : step;
  s.ownX = object.scaleX();
  s.ownY = object.scaleY();
  s.enlargedX = s.ownX + s.added;
  s.enlargedY = s.ownY + s.added;
  object.setScaleX(s.enlargedX);
  object.setScaleY(s.enlargedY);

  std::weak_ptr<State> weak = state_;
  s.stage.addEventListener(rt::events::pointerOut, outName, [weak](rt::Event&) {
    if (const auto state = weak.lock()) HoverEnlargement(state).out();
  });
}

void HoverEnlargement::out() const {
  State& s = *state_;
  if (const auto object = s.over.lock()) {
    // Untouched since: its own scale exactly; otherwise the enlargement comes off what it is.
    object->setScaleX(object->scaleX() == s.enlargedX ? s.ownX : object->scaleX() - s.added);
    object->setScaleY(object->scaleY() == s.enlargedY ? s.ownY : object->scaleY() - s.added);
  }
  s.over.reset();
  s.added = 0;
  s.stage.removeEventListener(rt::events::pointerOut, outName);
}

std::shared_ptr<rt::DisplayObject> HoverEnlargement::overMc() const {
  return state_->over.lock();
}

bool HoverEnlargement::isMuteButton(const rt::DisplayObject& object) {
  return object.name() == "snd_mc" || object.name() == "snd_mc1";
}

}  // namespace shell
