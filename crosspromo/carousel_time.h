#pragma once

namespace com::kalvoran {

// The carousel's own time, counted in the frames it runs: a step every 5 s, and a pause of 5 s
// after an arrow, which leaves what was counted of the step as it was.
class CarouselTime {
 public:
  static constexpr double stepSeconds = 5;
  static constexpr double pauseSeconds = 5;

  // One frame of `dt` seconds has passed; whether the carousel steps now.
  bool frame(double dt) {
    if (pause_ > 0) {
      pause_ -= dt;
      return false;
    }
    time_ += dt;
    if (time_ < stepSeconds) return false;
    time_ = 0;
    return true;
  }
  // An arrow was pressed.
  void pause() { pause_ = pauseSeconds; }
  // A new banner starts counting afresh.
  void reset() { time_ = pause_ = 0; }

 private:
  double time_ = 0;
  double pause_ = 0;
};

}  // namespace com::kalvoran
