/*
 * Wraps small actions for a clip's frames and builds callback clips from them. Each factory
 * returns a ClipCallback around one frame action, which bindTo hands to a single clip or to a
 * library symbol. setUpCallbackClip joins two of them, a stop on frame 1 and a stop followed by
 * the next step on the last frame, so playCallbackClip gives one run from frame 2 that ends in
 * that step.
 */
#include "shell/toolkit/clip_callback.h"

#include <string>

#include "runtime/debug_log.h"

namespace shell {

ClipCallback ClipCallback::stop() {
  return ClipCallback([](rt::Clip& clip) { clip.stop(); });
}

ClipCallback ClipCallback::sound(Callback play) {
  return ClipCallback([play = std::move(play)](rt::Clip&) {
    if (play) play();
  });
}

ClipCallback ClipCallback::stopSlot(Callback stop) {
  return sound(std::move(stop));
}

ClipCallback ClipCallback::step(StepFunction step) {
  return ClipCallback([step = std::move(step)](rt::Clip&) { step(); });
}

ClipCallback ClipCallback::stopAndStep(StepFunction next) {
  return ClipCallback([next = std::move(next)](rt::Clip& clip) {
    // The stop comes first, so a step that sends this same clip off to play again is not undone by
    // it.
    clip.stop();
    next();
  });
}

bool ClipCallback::bindTo(rt::Clip& clip, int frame) const {
  return clip.addFrameAction(frame, action_);
}

bool ClipCallback::bindTo(rt::Library& library, std::string_view symbol, int frame) const {
  return library.bindFrameAction(symbol, frame, action_);
}

void ClipCallback::operator()(rt::Clip& clip) const {
  if (action_) action_(clip);
}

namespace {

// Gives 0 for a missing symbol or one without a timeline, so both fail the caller's check for two
// frames.
int lastFrameOf(const rt::Symbol* symbol) {
  const rt::Timeline* timeline = symbol ? symbol->timeline() : nullptr;
  return timeline ? timeline->totalFrames : 0;
}

}  // namespace

bool setUpCallbackClip(rt::Library& library, std::string_view symbol, StepFunction next) {
  const int last = lastFrameOf(library.find(symbol).get());
  // With a single frame, the resting frame would also be the last, and the next step would run
  // without the clip ever being played.
  if (last < 2) {
    rt::debugLog("[shell] callback clip \"" + std::string(symbol) +
                 "\" needs a clip symbol of two frames or more");
    return false;
  }
  return ClipCallback::stop().bindTo(library, symbol, 1) &&
         ClipCallback::stopAndStep(std::move(next)).bindTo(library, symbol, last);
}

bool setUpCallbackClip(rt::Clip& clip, StepFunction next) {
  const int last = clip.totalFrames();
  if (last < 2) {
    rt::debugLog("[shell] callback clip \"" + clip.name() + "\" needs two frames or more");
    return false;
  }
  if (!ClipCallback::stop().bindTo(clip, 1)) return false;
  // A clip built on frame 1 has run its frame-1 actions already: it rests there from now on.
  if (clip.currentFrame() == 1) clip.stop();
  return ClipCallback::stopAndStep(std::move(next)).bindTo(clip, last);
}

void playCallbackClip(rt::Clip* clip) {
  // In a clip of two frames, frame 2 is also the last, so its stop and next step run as soon as
  // the clip enters it.
  if (clip) clip->gotoAndPlay(2);
}

}  // namespace shell
