#include "shell/game_shell.h"

#include "runtime/container.h"
#include "runtime/debug_log.h"
#include "shell/toolkit/scene_label.h"

namespace shell {

GameShell::GameShell(rt::Runtime& runtime, rt::SoundOutput& sound)
    : runtime_(runtime),
      sound_(sound),
      hover_(runtime.stage(), [this] { play(Sfx::rollsound); }),
      timer_(runtime.clock()),
      motion_(runtime) {}

void GameShell::bind(rt::Library& library, BootHooks hooks) {
  bindBoot(library, runtime_, std::move(hooks));
  library.bindFrameAction("root", SceneLabel::startpage,
                          [this](rt::Clip& root) { enterTitle(root); });
  library.bindFrameAction("root", SceneLabel::menuPage,
                          [this](rt::Clip& root) { enterMenu(root); });
  library.bindFrameAction("root", SceneLabel::dummyPage,
                          [this](rt::Clip& root) { enterAdBreak(root); });
  for (const auto scene :
       {SceneLabel::page1, SceneLabel::page11, SceneLabel::page12, SceneLabel::page13,
        SceneLabel::page2, SceneLabel::page3, SceneLabel::finalPage})
    library.bindFrameAction("root", scene,
                            [this, scene](rt::Clip& root) { enterPlaceholder(root, scene); });
  // Every drop, failed ones too, ends the long effect that went with the carry.
  library.bindFrameAction("DragCursor", DragCursor::empty, [this](rt::Clip&) {
    if (audio_) audio_->stop(SoundSlot::watersoundChannel);
  });
}

void GameShell::attach(const std::shared_ptr<rt::Clip>& root) {
  root_.emplace(runtime_, root);
  audio_ = std::make_unique<GameAudio>(sound_, root);
  dragCursor_ =
      std::make_unique<DragCursor>(*root_, [this] { audio_->stop(SoundSlot::watersoundChannel); });
  // The carried item follows the pointer and the wipe passes over the scene: what the child
  // presses lies beneath them.
  for (const auto path : {DragCursor::name, std::string_view("maskanim")}) {
    if (const auto overlay = root_->find(path)) {
      overlay->setMouseEnabled(false);
      if (auto* container = overlay->asContainer()) container->setMouseChildren(false);
    }
  }
}

void GameShell::goToScene(std::string_view label) const {
  if (const auto root = root_ ? root_->root() : nullptr) root->gotoAndStop(label);
}

StepFunction GameShell::step(const char* name, std::string_view scene,
                             void (GameShell::*member)() const) const {
  return StepFunction(name, scene, root_->weakRoot(), [this, member] { (this->*member)(); });
}

void GameShell::setUpButton(std::string_view path) const {
  const auto button = root_->find(path);
  if (!button) {
    rt::debugLog("[shell] no button \"" + std::string(path) + "\" in this scene");
    return;
  }
  hover_.enlargeOnHover(*button);
  button->setButtonMode(true);
  if (auto* container = button->asContainer()) container->setMouseChildren(false);
}

void GameShell::play(Sfx sfx) const {
  if (audio_) audio_->play(sfx);
}

void GameShell::startWipe() const {
  if (const auto wipe = root_->findClip("maskanim")) wipe->gotoAndPlay(2);
}

}  // namespace shell
