#pragma once

namespace privacy {

// Where the policy text may be scrolled to, in panel units: its y runs from `top` (the start of
// the text in view) down to `bottom` (its end in view), and the thumb follows.
struct ScrollStops {
  static constexpr double kThumbTop = -260;  // the thumb's y with the text at its start
  static constexpr double kThumbRun = 555;   // how far down it goes for the end of the text
  static constexpr double kWindowEnd = 400;  // where the text window ends
  static constexpr double kEndMargin = 100;  // room left below the text

  int top = 0;
  int bottom = 0;

  // The bottom stop for a text of `height` laid out: its end a margin above the window's end.
  static int bottomFor(double textHeight);
  // `y` held between the stops; the bottom stop wins when a short text puts it below the top.
  double clamp(double y) const;
  // The thumb's y for the text at `y`; at the top when the stops are equal.
  double thumbY(double y) const;
};

}  // namespace privacy
