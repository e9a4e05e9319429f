#pragma once

#include <memory>

#include "runtime/clip.h"

namespace rt {

// How the window shows the authored stage.
enum class StageAlign { TopLeft, Centre };
enum class StageScaleMode { ExactFit, ShowAll, NoScale };  // ExactFit: stretched, aspect not kept
enum class DisplayState { Normal, FullScreen, FullScreenInteractive };

// The top of the display list: the authored stage (1280 × 720 at 30 frames per second by
// default) with the root timeline at the bottom and whatever sits above it (dialogs, overlays).
// Its own placement is ignored: stage coordinates are its coordinates.
class Stage : public Container {
 public:
  explicit Stage(int width = 1280, int height = 720, double frameRate = 30)
      : width_(width), height_(height), frameRate_(frameRate) {}

  int stageWidth() const { return width_; }
  int stageHeight() const { return height_; }
  double frameRate() const { return frameRate_; }

  // The root timeline; null until one is set.
  Clip* root() const { return root_.lock().get(); }
  // Makes `root` the root timeline, at the bottom of the stage.
  void setRoot(const std::shared_ptr<Clip>& root);

  // The innermost visible, mouse-enabled object under `point`, topmost first; the stage itself
  // when there is none. An invisible object and everything in it take no pointer; alpha plays no
  // part. A container whose children take no pointer is itself the target where they would be.
  // Outside an object's window, neither it nor anything inside it is hit.
  DisplayObject& pointerTarget(Point point);

  StageAlign align() const { return align_; }
  void setAlign(StageAlign value) { align_ = value; }
  StageScaleMode scaleMode() const { return scaleMode_; }
  void setScaleMode(StageScaleMode value) { scaleMode_ = value; }
  DisplayState displayState() const { return displayState_; }
  void setDisplayState(DisplayState value) { displayState_ = value; }

 private:
  int width_;
  int height_;
  double frameRate_;
  std::weak_ptr<Clip> root_;
  StageAlign align_ = StageAlign::TopLeft;
  StageScaleMode scaleMode_ = StageScaleMode::ExactFit;
  DisplayState displayState_ = DisplayState::Normal;
};

}  // namespace rt
