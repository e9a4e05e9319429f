#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/art_expectation.h"
#include "runtime/clip.h"
#include "runtime/library.h"
#include "runtime/runtime.h"
#include "runtime/sound/sound_output.h"
#include "shell/audio/game_audio.h"
#include "shell/boot.h"
#include "shell/leave/leave_ui.h"
#include "shell/outside/outside_screens.h"
#include "shell/root_localizer.h"
#include "shell/scenes/dish_picture.h"
#include "shell/script/scene_script.h"
#include "shell/toolkit/scene_kit.h"

namespace shell {

// The game shell: the root timeline's scenes and the flow between them. Frame 1 boots; every
// labelled frame is a scene whose script runs its entry when the root arrives there. The shell
// brings its own scenes (the title, the level map, the ad break) and a placeholder for each level
// scene until the game adds that scene's script.
class GameShell {
 public:
  // `runtime` and `sound` must outlive it.
  GameShell(rt::Runtime& runtime, rt::SoundOutput& sound);
  ~GameShell();
  GameShell(const GameShell&) = delete;
  GameShell& operator=(const GameShell&) = delete;

  // Adds the script of a scene, which it keeps, in place of what played its label before.
  // Call before bind.
  void add(std::unique_ptr<SceneScript> scene);
  // Binds the boot and every scene's entry to the root's frames. Call once the art is loaded
  // and before the root is built.
  void bind(rt::Library& library, BootHooks hooks = {});
  // Takes the root that was built, before its first frame runs, and binds the toolkit's rules
  // and the scenes' clip rows to the art.
  void attach(const std::shared_ptr<rt::Clip>& root, rt::Library& library);

  // The final screen keeps the child's dish with `saver` (which must outlive the shell), taken
  // by `photograph`. Without it a save is only logged.
  void keepDishesWith(DishPicture::Photograph photograph, rt::PictureSaver& saver);
  // Null until the device keeps pictures.
  const DishPicture* dishPicture() const { return dishPicture_.get(); }

  // Makes the leave-and-resume dialog over the attached root, once, with the banner of the
  // maker's games that `showBanner` brings (empty: none); `art` must outlive the shell.
  void addLeaveUi(const rt::Library& art, decltype(LeaveUi::Host::showBanner) showBanner);
  // Null until it is added.
  LeaveUi* leaveUi() const { return leaveUi_.get(); }

  // The game's localizer as the root keeps it; the boot's string-table step gives it.
  RootLocalizer& localizer() const { return *localizer_; }

  // Go to scene: shows the root frame of `label`, stops there and runs its entry.
  void goToScene(std::string_view label) const;

  // Leaves the scene the game is in for `label` as its own controls would (goToScene where no
  // script plays it): for testers who go straight to a scene.
  void leaveSceneFor(std::string_view label);

  // The script that plays `label`, or null.
  const SceneScript* scene(std::string_view label) const;
  // Everything the shell and its scenes need of the art.
  std::vector<rt::ArtExpectation> artExpectations() const;
  // What the scenes' rows name that their scenes lack, a line each beginning with the label.
  std::vector<std::string> problems() const;

  rt::Runtime& runtime() const { return runtime_; }
  // Null until the root is attached.
  GameAudio* audio() const { return audio_.get(); }
  const SceneKit* kit() const { return kit_.get(); }
  // The game around other apps' screens; null until the root is attached.
  OutsideScreens* outside() const { return outside_.get(); }

 private:
  // The controls that carried items give way to in the scene the game is in.
  const std::vector<std::string>* controlsHere() const;

  rt::Runtime& runtime_;
  rt::SoundOutput& sound_;
  std::unique_ptr<GameAudio> audio_;
  std::unique_ptr<SceneKit> kit_;
  std::unique_ptr<OutsideScreens> outside_;
  std::unique_ptr<DishPicture> dishPicture_;
  std::unique_ptr<LeaveUi> leaveUi_;
  std::shared_ptr<RootLocalizer> localizer_ = std::make_shared<RootLocalizer>();
  std::vector<std::unique_ptr<SceneScript>> scenes_;
};

}  // namespace shell
