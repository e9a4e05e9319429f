#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "runtime/library.h"
#include "runtime/runtime.h"
#include "shell/toolkit/button_setup.h"
#include "shell/toolkit/carry_over_controls.h"
#include "shell/toolkit/drag_cursor.h"
#include "shell/toolkit/hover_enlargement.h"
#include "shell/toolkit/motion.h"
#include "shell/toolkit/scene_root.h"
#include "shell/toolkit/step_function.h"
#include "shell/toolkit/step_timer.h"

namespace shell {

// The sounds the toolkit plays or stops; the shell wires them to the audio (empty: silent).
struct ToolkitSounds {
  std::function<void()> rollSound;         // `rollsound`, on a button's hover
  std::function<void()> stopWaterChannel;  // stops the root's `watersoundChannel`
};

// The vocabulary that scene scripts are written in, so that a scene reads like a table:
// step, after, carry, drop, enable, slide, zoom, fly, fade, randomNumber. Built on the runtime
// and the root clip, which it holds weakly; objects are found by name on the root each time.
class SceneKit {
 public:
  SceneKit(rt::Runtime& runtime, const std::shared_ptr<rt::Clip>& root, ToolkitSounds sounds);

  // Binds the drag cursor's frame-1 rule to its symbol and registers mmove_Fun on the stage
  // for the whole run.
  bool install(rt::Library& library, std::string_view dragCursorSymbol = "DragCursor") const;

  // A guarded step of `scene`.
  StepFunction step(std::string name, std::string_view scene, StepFunction::Work work) const;
  // Runs `step` `milliseconds` from now.
  void after(int milliseconds, StepFunction step) const {
    timer_.after(milliseconds, std::move(step));
  }

  void carry(int frame) const { cursor_.carry(frame); }
  // The drop of the scene the game is in.
  void drop() const { cursor_.drop(); }
  // Whether the drop probe overlaps the root's object at `path`.
  bool over(std::string_view path) const { return cursor_.over(path); }

  // The button set-up for the root's object at `path`.
  bool enable(std::string_view path) const;
  void enable(rt::DisplayObject& button) const { buttons_.apply(button); }
  void clearHover() const { hover_.clear(); }

  // Slides the root's object at `path`; the scenes' usual delay is Motion::sceneDelay.
  void slideX(std::string_view path, double target, double delaySeconds = Motion::sceneDelay) const;
  void slideY(std::string_view path, double target, double delaySeconds = Motion::sceneDelay) const;
  void zoomIn(std::string_view path, double seconds = 0.5) const;
  void zoomOut(std::string_view path, double seconds = 0.5) const;
  void flyIn(std::string_view path, int startPoint) const;
  void fadeIn(std::string_view path) const;
  void fadeOut(std::string_view path) const;

  // A whole number from `min` to `max`, both included.
  int randomNumber(int min = 0, int max = 1) const;
  // The shared part of a scene's entry: the wipe `maskanim` plays from frame 2.
  void startMaskAnim() const;

  const SceneRoot& root() const { return root_; }
  const DragCursor& cursor() const { return cursor_; }
  const HoverEnlargement& hover() const { return hover_; }
  const ButtonSetup& buttons() const { return buttons_; }
  const Motion& motion() const { return motion_; }

 private:
  // The object at `path`, or null with a log line naming `word`.
  std::weak_ptr<rt::DisplayObject> object(std::string_view word, std::string_view path) const;

  SceneRoot root_;
  StepTimer timer_;
  DragCursor cursor_;
  HoverEnlargement hover_;
  ButtonSetup buttons_;
  Motion motion_;
  CarryOverControls carryOverControls_;
};

}  // namespace shell
