#include "shell/game_shell.h"

#include <algorithm>

#include "runtime/container.h"
#include "shell/toolkit/scene_label.h"

namespace shell {

GameShell::GameShell(rt::Runtime& runtime, rt::SoundOutput& sound)
    : runtime_(runtime), sound_(sound) {}

void GameShell::bind(rt::Library& library, BootHooks hooks) {
  bindBoot(library, runtime_, std::move(hooks));
  library.bindFrameAction("root", SceneLabel::startpage,
                          [this](rt::Clip& root) { enterTitle(root); });
  library.bindFrameAction("root", SceneLabel::menuPage,
                          [this](rt::Clip& root) { enterMenu(root); });
  library.bindFrameAction("root", SceneLabel::dummyPage,
                          [this](rt::Clip& root) { enterAdBreak(root); });
  for (const auto& scene : scenes_) {
    library.bindFrameAction("root", scene->label(),
                            [scene = scene.get()](rt::Clip& root) { scene->enter(root); });
  }
  for (const auto label :
       {SceneLabel::page1, SceneLabel::page11, SceneLabel::page12, SceneLabel::page13,
        SceneLabel::page2, SceneLabel::page3, SceneLabel::finalPage}) {
    if (std::any_of(scenes_.begin(), scenes_.end(),
                    [label](const auto& scene) { return scene->label() == label; }))
      continue;
    library.bindFrameAction("root", label,
                            [this, label](rt::Clip& root) { enterPlaceholder(root, label); });
  }
}

void GameShell::add(std::unique_ptr<Scene> scene) {
  if (scene) scenes_.push_back(std::move(scene));
}

void GameShell::attach(const std::shared_ptr<rt::Clip>& root, rt::Library& library) {
  audio_ = std::make_unique<GameAudio>(sound_, root);
  kit_ = std::make_unique<SceneKit>(
      runtime_, root,
      ToolkitSounds{[this] { play(Sfx::rollsound); },
                    [this] { audio_->stop(SoundSlot::watersoundChannel); }});
  kit_->install(library);
  for (const auto& scene : scenes_)
    scene->bind(library);
  // The carried item follows the pointer and the wipe passes over the scene: what the child
  // presses lies beneath them.
  for (const auto path : {DragCursor::name, std::string_view("maskanim")}) {
    if (const auto overlay = find(path)) {
      overlay->setMouseEnabled(false);
      if (auto* container = overlay->asContainer()) container->setMouseChildren(false);
    }
  }
}

void GameShell::goToScene(std::string_view label) const {
  if (const auto root = kit_ ? kit_->root().root() : nullptr) root->gotoAndStop(label);
}

StepFunction GameShell::step(const char* name, std::string_view scene,
                             void (GameShell::*member)() const) const {
  return kit_->step(name, scene, [this, member] { (this->*member)(); });
}

void GameShell::play(Sfx sfx) const {
  if (audio_) audio_->play(sfx);
}

void GameShell::show(std::string_view path, bool visible) const {
  if (const auto object = find(path)) object->setVisible(visible);
}

}  // namespace shell
