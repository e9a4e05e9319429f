#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "runtime/container.h"
#include "runtime/symbol.h"
#include "runtime/variables.h"

namespace rt {

// A timeline clip: a container whose children come and go with its frames.
//
// The rules scenes rely on:
//  1. Entering a frame, by playing into it or by a go-to, runs that frame's actions once: first
//     those bound to the symbol, then those bound to this instance. A go-to to the frame the
//     clip is on sets playing or stopped and does nothing else.
//  2. A child whose span covers the old and the new frame is the same object and keeps what it
//     has (position, frame, visibility). A child that appears is built fresh, on its own frame 1,
//     and its frame-1 actions run before this clip's actions of the frame. A child whose span
//     does not cover the new frame is removed. A child that code took away stays away until its
//     span begins again.
//  3. Keyframes drive only the properties that code has not set (see Property).
//  4. A playing clip moves one frame on per frame tick and from its last frame back to frame 1;
//     a frame marked as a stop stops it on arrival (before the frame's actions run, so an action
//     may play it again). Clips inside it play on their own.
//  5. Children that code adds are not the timeline's: they stay whatever the frame.
// Frames are numbered from 1. A go-to to a frame or label that does not exist writes a line to
// the debug log and does nothing.
class Clip : public Container {
 public:
  // An empty clip of one frame: a container for code to fill.
  Clip();
  // An instance of a clip symbol on frame 1, with its frame-1 children built and playing unless
  // frame 1 stops it. No frame action has run yet: runFirstFrameActions does that.
  explicit Clip(std::shared_ptr<Symbol> symbol);

  // The symbol it is an instance of; null for an empty clip.
  const Symbol* symbol() const { return symbol_.get(); }
  int currentFrame() const { return frame_; }
  int totalFrames() const;
  bool isPlaying() const { return playing_; }
  // The label of the current frame, or else of the last labelled frame before it; empty when
  // there is none.
  std::string_view currentLabel() const;
  std::optional<int> frameOf(std::string_view label) const;

  void play() { playing_ = true; }
  void stop() { playing_ = false; }
  void gotoAndPlay(int frame) { go(frame, true); }
  void gotoAndPlay(std::string_view label);
  void gotoAndStop(int frame) { go(frame, false); }
  void gotoAndStop(std::string_view label);
  // One frame on or back, then stopped; nothing at the last or the first frame but the stop.
  void nextFrame();
  void prevFrame();

  // Binds `action` to `frame` of this instance only. False when there is no such frame.
  bool addFrameAction(int frame, FrameAction action);

  // Values that code keeps on the clip (the root's flags).
  Variables& vars() { return vars_; }
  const Variables& vars() const { return vars_; }

  // The frame tick: a playing clip of more than one frame moves one frame on.
  void advance();
  // Runs the frame-1 actions of a freshly built clip, those of the clips built with it first.
  void runFirstFrameActions();

  Clip* asClip() override { return this; }

 private:
  void go(int frame, bool play);
  void enter(int frame);
  // Shows the children of `frame` coming from frame `from` (0: none yet); collects the clips
  // that it builds. False when a handler moved the playhead meanwhile.
  bool showFrame(int from, int frame, std::vector<std::shared_ptr<Clip>>& built);
  int depthFor(size_t instance) const;
  bool shown(size_t instance) const;
  bool stopsAt(int frame) const;
  void runFrameActions(int frame);

  std::shared_ptr<Symbol> symbol_;
  int frame_ = 1;
  bool playing_ = true;
  std::vector<std::shared_ptr<DisplayObject>> slots_;  // per timeline instance: what it shows
  std::vector<std::vector<std::shared_ptr<const FrameAction>>> ownActions_;  // by frame
  std::uint64_t entries_ = 0;  // frame entries so far: an entry from inside another shows here
  Variables vars_;
};

}  // namespace rt
