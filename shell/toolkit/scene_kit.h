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

// What every scene script stands on: the root, the step timer, the drag cursor and its rule
// over the controls, the hover enlargement and the button set-up, motion, random numbers. Built
// on the runtime and the root clip, which it holds weakly.
class SceneKit {
 public:
  // `controlsHere` tells the controls that carried items give way to in the scene the game is
  // in (the scenes declare them; the toolkit keeps no table of its own).
  SceneKit(rt::Runtime& runtime, const std::shared_ptr<rt::Clip>& root, ToolkitSounds sounds,
           CarryOverControls::ControlsHere controlsHere = {});

  // Binds the drag cursor's frame-1 rule to its symbol and registers mmove_Fun on the stage
  // for the whole run.
  bool install(rt::Library& library, std::string_view dragCursorSymbol = "DragCursor") const;

  // A guarded step of `scene`.
  StepFunction step(std::string name, std::string_view scene, StepFunction::Work work) const;
  // Runs `step` `milliseconds` from now.
  void after(int milliseconds, StepFunction step) const {
    timer_.after(milliseconds, std::move(step));
  }
  // Whether a step of `scene` (or of no scene) still waits for its time.
  bool stepsWaitingIn(std::string_view scene) const { return timer_.waitingIn(scene); }

  // A whole number from `min` to `max`, both included.
  int randomNumber(int min = 0, int max = 1) const;
  // The shared part of a scene's entry: the wipe `maskanim` plays from frame 2.
  void startMaskAnim() const;
  void clearHover() const { hover_.clear(); }

  const SceneRoot& root() const { return root_; }
  const DragCursor& cursor() const { return cursor_; }
  const HoverEnlargement& hover() const { return hover_; }
  const ButtonSetup& buttons() const { return buttons_; }
  const Motion& motion() const { return motion_; }

 private:
  SceneRoot root_;
  StepTimer timer_;
  DragCursor cursor_;
  HoverEnlargement hover_;
  ButtonSetup buttons_;
  Motion motion_;
  CarryOverControls carryOverControls_;
};

}  // namespace shell
