#pragma once

#include <functional>
#include <string_view>

#include "runtime/clip.h"
#include "runtime/library.h"
#include "shell/toolkit/step_function.h"

namespace shell {

// An action bound to one frame of an animation clip. It runs every time the clip's playhead
// enters that frame, whether the clip plays into it or is sent to it, so a clip sent back and
// played again acts again.
class ClipCallback {
 public:
  using Callback = std::function<void()>;

  // Stops the clip on that frame.
  static ClipCallback stop();
  // Plays a sound (the shell wires the callback to the audio).
  static ClipCallback sound(Callback play);
  // Stops a long-running sound slot.
  static ClipCallback stopSlot(Callback stop);
  // Calls a root step; its scene guard makes it act only while the root is on its scene.
  static ClipCallback step(StepFunction step);
  // Stops the clip, then calls `next`: what a callback clip's last frame does.
  static ClipCallback stopAndStep(StepFunction next);

  // Binds it to `frame` of this instance only. False, with a log line, when there is no such
  // frame.
  bool bindTo(rt::Clip& clip, int frame) const;
  // Binds it to `frame` of every instance of clip symbol `symbol`, present and future.
  bool bindTo(rt::Library& library, std::string_view symbol, int frame) const;

  void operator()(rt::Clip& clip) const;

 private:
  explicit ClipCallback(rt::FrameAction action) : action_(std::move(action)) {}

  rt::FrameAction action_;
};

// A callback clip: it rests on frame 1, where it stops, until the scene plays it from frame 2;
// its last frame stops it and calls `next` (none: it only stops).
bool setUpCallbackClip(rt::Library& library, std::string_view symbol, StepFunction next = {});
bool setUpCallbackClip(rt::Clip& clip, StepFunction next = {});
// Plays a callback clip from frame 2; none does nothing.
void playCallbackClip(rt::Clip* clip);

}  // namespace shell
