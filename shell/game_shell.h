#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "runtime/clip.h"
#include "runtime/library.h"
#include "runtime/runtime.h"
#include "runtime/sound/sound_output.h"
#include "shell/audio/game_audio.h"
#include "shell/boot.h"
#include "shell/toolkit/drag_cursor.h"
#include "shell/toolkit/hover_enlargement.h"
#include "shell/toolkit/motion.h"
#include "shell/toolkit/scene_root.h"
#include "shell/toolkit/step_timer.h"

namespace shell {

// The game shell: the root timeline's scenes and the flow between them. Frame 1 boots; the
// title plays its entrance and leads to the level map, whose icons open the levels as they are
// earned; the ad break passes to the map. The levels and the final screen show placeholders
// with their menu buttons until their scenes arrive.
class GameShell {
 public:
  // `runtime` and `sound` must outlive it.
  GameShell(rt::Runtime& runtime, rt::SoundOutput& sound);

  // Binds the boot and every scene's entry to the root's frames. Call once the art is loaded
  // and before the root is built.
  void bind(rt::Library& library, BootHooks hooks = {});
  // Takes the root that was built, before its first frame runs.
  void attach(const std::shared_ptr<rt::Clip>& root);

  // Go to scene: shows the root frame of `label`, stops there and runs its entry.
  void goToScene(std::string_view label) const;

  // Null until the root is attached.
  GameAudio* audio() const { return audio_.get(); }
  const HoverEnlargement& hover() const { return hover_; }
  const DragCursor& dragCursor() const { return *dragCursor_; }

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
  // The standard button: hover enlargement, the hand cursor, its children not mouse-enabled.
  void setUpButton(std::string_view path) const;
  void play(Sfx sfx) const;
  // Every scene from the title to the final screen starts the wipe from its frame 2.
  void startWipe() const;

  rt::Runtime& runtime_;
  rt::SoundOutput& sound_;
  std::optional<SceneRoot> root_;
  std::unique_ptr<GameAudio> audio_;
  HoverEnlargement hover_;
  std::unique_ptr<DragCursor> dragCursor_;
  StepTimer timer_;
  Motion motion_;
};

}  // namespace shell
