#pragma once

#include "runtime/geometry.h"

namespace rt {

// How the authored stage lies in the window: stretched to the whole window, aspect not kept,
// top-left aligned (the game is authored for one stage size and shown exact-fit).
struct StageView {
  double stageWidth = 1280;
  double stageHeight = 720;
  double windowWidth = 1280;
  double windowHeight = 720;

  // A point of the window (in the units of its pointer events) in stage coordinates.
  Point toStage(Point window) const {
    return {window.x * stageWidth / windowWidth, window.y * stageHeight / windowHeight};
  }
  // A point of the stage in the window's units.
  Point toWindow(Point stage) const {
    return {stage.x * windowWidth / stageWidth, stage.y * windowHeight / stageHeight};
  }
  // A touch point given as fractions of the window (0..1) in stage coordinates.
  Point fractionToStage(double fx, double fy) const { return {fx * stageWidth, fy * stageHeight}; }
};

}  // namespace rt
