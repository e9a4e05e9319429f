#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "runtime/clip.h"
#include "runtime/library.h"
#include "runtime/runtime.h"
#include "runtime/sound/sound_output.h"
#include "shell/audio/game_audio.h"
#include "shell/boot.h"
#include "shell/scene.h"
#include "shell/toolkit/scene_kit.h"

namespace shell {

// The game shell: the root timeline's scenes and the flow between them. Frame 1 boots; the
// title plays its entrance and leads to the level map, whose icons open the levels as they are
// earned; the ad break passes to the map. The level scenes are added as scripts of their own;
// a scene without one shows a placeholder with its menu button.
class GameShell {
 public:
  // `runtime` and `sound` must outlive it.
  GameShell(rt::Runtime& runtime, rt::SoundOutput& sound);

  // Adds the script of a scene, which it keeps. Call before bind; one script per label.
  void add(std::unique_ptr<Scene> scene);
  // Binds the boot and every scene's entry to the root's frames. Call once the art is loaded
  // and before the root is built.
  void bind(rt::Library& library, BootHooks hooks = {});
  // Takes the root that was built, before its first frame runs, and binds the toolkit's rules
  // to the art.
  void attach(const std::shared_ptr<rt::Clip>& root, rt::Library& library);

  // Go to scene: shows the root frame of `label`, stops there and runs its entry.
  void goToScene(std::string_view label) const;

  rt::Runtime& runtime() const { return runtime_; }
  // Null until the root is attached.
  GameAudio* audio() const { return audio_.get(); }
  const SceneKit* kit() const { return kit_.get(); }

 private:
  // The scenes' entry scripts and steps, in the order the game plays them.
  void enterTitle(rt::Clip& root);
  void funV2() const;
  void funV1() const;
  void funV4() const;
  void funV5() const;
  void playbutfunc() const;
  void playGameEvt() const;
  void enterMenu(rt::Clip& root);
  void downfun10(rt::Event& press) const;
  void enterAdBreak(rt::Clip& root) const;
  void gameLoading() const;
  void enterPlaceholder(rt::Clip& root, std::string_view scene) const;

  // A step of `scene` that calls `member` on this shell.
  StepFunction step(const char* name, std::string_view scene,
                    void (GameShell::*member)() const) const;
  void play(Sfx sfx) const;
  std::shared_ptr<rt::DisplayObject> find(std::string_view path) const {
    return kit_->root().find(path);
  }
  void show(std::string_view path, bool visible) const;

  rt::Runtime& runtime_;
  rt::SoundOutput& sound_;
  std::unique_ptr<GameAudio> audio_;
  std::unique_ptr<SceneKit> kit_;
  std::vector<std::unique_ptr<Scene>> scenes_;
};

}  // namespace shell
