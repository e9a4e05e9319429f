/*
 * Gives a scene's script short calls on the root's art and its ways out. Paths are looked up on
 * each call, and a missing object makes the call do nothing, with a log line where a clip was
 * wanted. The menu and next buttons both leave through leaveTo.
 */
#include "shell/scene_script.h"

#include "runtime/debug_log.h"
#include "shell/toolkit/button_setup.h"
#include "shell/toolkit/scene_label.h"

namespace shell {

SceneScript::SceneScript(const GameShell& shell, std::string_view label, std::string_view guide)
    : shell_(shell), label_(label), guide_(guide), handlers_(shell.runtime().stage()) {}

std::shared_ptr<rt::DisplayObject> SceneScript::find(std::string_view path) const {
  return kit().root().find(path);
}

std::shared_ptr<rt::Clip> SceneScript::clip(std::string_view path) const {
  auto found = kit().root().findClip(path);
  if (!found) rt::debugLog("[" + label_ + "] the root has no clip \"" + std::string(path) + "\"");
  return found;
}

void SceneScript::show(std::string_view path, bool visible) const {
  if (const auto object = find(path)) object->setVisible(visible);
}

void SceneScript::frame(std::string_view path, int frame) const {
  if (const auto found = clip(path)) found->gotoAndStop(frame);
}

void SceneScript::frame(std::string_view path, std::string_view label) const {
  if (const auto found = clip(path)) found->gotoAndStop(label);
}

void SceneScript::playFrom(std::string_view path, int frame) const {
  if (const auto found = clip(path)) found->gotoAndPlay(frame);
}

void SceneScript::setX(std::string_view path, double x) const {
  if (const auto object = find(path)) object->setX(x);
}

void SceneScript::carry(int carried, int guideFrame) const {
  play(Sfx::rollsound1);
  kit().carry(carried);
  if (guideFrame) guide().show(guideFrame);
}

void SceneScript::release() const {
  kit().drop();
  // Frame 1 shows no guide, so after carry(3, 2) has put up guide frame 2, the hand-over takes it
  // down.
  guide().show(1);
}

void SceneScript::leaveTo(std::string_view scene) {
  // The handlers go before the root moves, so they cannot react to presses in the next scene.
  handlers_.remove();
  shell_.goToScene(scene);
}

void SceneScript::menuButton(std::string_view path, std::string_view name) {
  kit().enable(path);
  // This listener sits on the button, not in handlers_, so leaveTo does not remove it; it captures
  // `this`, which must outlive it.
  if (const auto button = find(path))
    button->addEventListener(rt::events::click, name, [this](rt::Event&) {
      play(Sfx::clicksound);
      leaveTo(SceneLabel::menuPage);
    });
}

bool SceneScript::nextButton(rt::DisplayObject* pressed, std::string_view name,
                             std::string_view scene) {
  // A null, differently named or no longer live object returns false before anything has changed,
  // so the caller can go on to its other rules.
  if (!pressed || pressed->name() != name || !ButtonSetup::isLive(*pressed)) return false;
  play(Sfx::rollsound1);
  ButtonSetup::useOnce(*pressed);
  leaveTo(scene);
  return true;
}

}  // namespace shell
