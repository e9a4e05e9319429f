/*
 * Holds one script per scene label and the objects that need a live root, and passes control
 * between them. `bind` ties each script's `enter` to the root frame of its label, so changing
 * scene is a jump of the root's timeline, and the frame's action then starts the script. `attach`
 * builds the audio, the outside screens and the toolkit around the finished root. Until then
 * `audio_`, `outside_` and `kit_` are null, and the methods that find the root through `kit_` do
 * nothing.
 */
#include "shell/game_shell.h"

#include <algorithm>

#include "runtime/container.h"
#include "shell/label_clips.h"
#include "shell/root_timeline.h"
#include "shell/scenes/ad_break_scene.h"
#include "shell/scenes/final_scene.h"
#include "shell/scenes/level_map_scene.h"
#include "shell/scenes/placeholder_scene.h"
#include "shell/scenes/title_scene.h"
#include "shell/toolkit/scene_label.h"

namespace shell {

// The scripts receive the shell while it is still being constructed: `localizer_` and `scenes_`
// exist by now, but audio, toolkit and outside screens do not, so a script may keep the reference
// but not use those yet.
GameShell::GameShell(rt::Runtime& runtime, rt::SoundOutput& sound)
    : runtime_(runtime), sound_(sound) {
  add(std::make_unique<TitleScene>(*this));
  add(std::make_unique<LevelMapScene>(*this));
  add(std::make_unique<AdBreakScene>(*this));
  add(std::make_unique<FinalScene>(*this));
  // These go through `add` like the rest, so a real script added later under the same label takes
  // the placeholder's slot.
  for (const auto label : {SceneLabel::page1, SceneLabel::page11, SceneLabel::page12,
                           SceneLabel::page13, SceneLabel::page2, SceneLabel::page3})
    add(std::make_unique<PlaceholderScene>(*this, label));
}

// Members die in reverse order of declaration, so the leave dialog is gone before the outside
// screens and the audio that its host callbacks use.
GameShell::~GameShell() = default;

// Keeps at most one script per label: a newcomer with a known label takes over the old one's
// position and destroys it. A null script is ignored.
void GameShell::add(std::unique_ptr<SceneScript> scene) {
  if (!scene) return;
  const auto same = std::find_if(scenes_.begin(), scenes_.end(),
                                 [&](const auto& s) { return s->label() == scene->label(); });
  if (same != scenes_.end()) {
    *same = std::move(scene);
  } else {
    scenes_.push_back(std::move(scene));
  }
}

// A second call replaces the picture keeper, so a pointer taken from `dishPicture()` earlier is no
// longer valid.
void GameShell::keepDishesWith(DishPicture::Photograph photograph, rt::PictureSaver& saver) {
  dishPicture_ = std::make_unique<DishPicture>(std::move(photograph), saver);
}

void GameShell::bind(rt::Library& library, BootHooks hooks) {
  bindBoot(library, runtime_, std::move(hooks));
  bindLabelClips(library, localizer_, runtime_.random());
  for (const auto& scene : scenes_) {
    // The action holds a bare pointer to the script. Replacing a script after this would leave the
    // frame calling a destroyed object, which is why `add` has to come first.
    library.bindFrameAction("root", scene->label(),
                            [scene = scene.get()](rt::Clip&) { scene->enter(); });
  }
}

void GameShell::attach(const std::shared_ptr<rt::Clip>& root, rt::Library& library) {
  // Audio comes first because the outside screens take a reference to it.
  audio_ = std::make_unique<GameAudio>(sound_, root);
  outside_ = std::make_unique<OutsideScreens>(runtime_.app(), *root, *audio_);
  // The callbacks look up `audio_` and the current scene when they are called, so the controls
  // that carried items give way to follow each scene change without the toolkit being told.
  kit_ = std::make_unique<SceneKit>(
      runtime_, root,
      ToolkitSounds{[this] { audio_->play(Sfx::rollsound); },
                    [this] { audio_->stop(SoundSlot::watersoundChannel); }},
      [this] { return controlsHere(); });
  kit_->install(library);
  for (const auto& scene : scenes_)
    scene->bind(library);
  // The carried item follows the pointer and the wipe passes over the scene: what the child
  // presses lies beneath them.
  for (const auto path : {DragCursor::name, std::string_view("maskanim")}) {
    if (const auto overlay = root->find(path)) {
      overlay->setMouseEnabled(false);
      if (auto* container = overlay->asContainer()) container->setMouseChildren(false);
    }
  }
}

// Needs the attached root, which it finds through the toolkit; before `attach`, or once the dialog
// exists, the call does nothing.
void GameShell::addLeaveUi(const rt::Library& art, decltype(LeaveUi::Host::showBanner) showBanner) {
  const auto root = kit_ ? kit_->root().root() : nullptr;
  if (leaveUi_ || !root) return;
  leaveUi_ = std::make_unique<LeaveUi>(
      LeaveUi::Device{runtime_.stage(), runtime_.app(), art, *localizer_}, *root,
      LeaveUi::Host{.activateSound = [this](bool on) { audio_->activateSound(on); },
                    .adsSupported = [this] { return outside_->adsSupported(); },
                    .adBanner = [this](bool shown) { outside_->adBanner(shown); },
                    .showBanner = std::move(showBanner)});
  outside_->watchResumePanel([this] { return leaveUi_ && leaveUi_->resumeOn(); });
}

void GameShell::goToScene(std::string_view label) const {
  if (const auto root = kit_ ? kit_->root().root() : nullptr) root->gotoAndStop(label);
}

void GameShell::leaveSceneFor(std::string_view label) {
  const auto root = kit_ ? kit_->root().root() : nullptr;
  if (!root) return;
  const std::string_view here = root->currentLabel();
  const auto found = std::find_if(scenes_.begin(), scenes_.end(),
                                  [&](const auto& s) { return s->label() == here; });
  // A frame that no script plays has nothing to wind up, so the root jumps directly; otherwise the
  // script decides how to leave.
  if (found == scenes_.end()) return goToScene(label);
  (*found)->leaveFor(label);
}

const SceneScript* GameShell::scene(std::string_view label) const {
  const auto found = std::find_if(scenes_.begin(), scenes_.end(),
                                  [&](const auto& s) { return s->label() == label; });
  return found == scenes_.end() ? nullptr : found->get();
}

std::vector<rt::ArtExpectation> GameShell::artExpectations() const {
  auto expectations = rootArt();
  // The returned vector lives until the loop ends, so its entries can be moved out instead of
  // copied.
  for (auto& expectation : LeaveUi::artExpectations())
    expectations.push_back(std::move(expectation));
  for (auto& expectation : labelClipArt())
    expectations.push_back(std::move(expectation));
  for (const auto& scene : scenes_)
    for (auto& expectation : scene->artExpectations())
      expectations.push_back(std::move(expectation));
  return expectations;
}

std::vector<std::string> GameShell::problems() const {
  std::vector<std::string> lines;
  for (const auto& scene : scenes_)
    for (const auto& line : scene->problems())
      lines.push_back(scene->label() + ": " + line);
  return lines;
}

// Points into the terms of the current script instead of copying them. Null means that no root is
// attached or that no script plays the current frame.
const std::vector<std::string>* GameShell::controlsHere() const {
  const SceneScript* here = kit_ ? scene(kit_->root().scene()) : nullptr;
  return here ? &here->terms().givesWayTo : nullptr;
}

}  // namespace shell
