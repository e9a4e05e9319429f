#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "runtime/text_field.h"

namespace localization {

// Fits a text into a field's area by trying one font size after another, one point smaller each
// time, and breaking lines at spaces, until the text takes no more lines than its limit and
// its box fits the field with 5 pixels to spare:
//
//   the first size tried is `startSize` - 1; at most 100 sizes are tried, and when none fits
//   the field shows the text unbroken at the last size tried.
//   The lines are counted as the text is written out a character at a time: whenever the
//   written text grows wider than the field, the last space becomes a line break; with no
//   space, the last character does and the count gains 1000, so a text of a script written
//   without spaces shrinks onto one line rather than break inside a word.
//
// Widths count `widthFactor` times (a field drawn narrower than it is high is measured wider).
// The measurer lays a text out at one size and scales it, so every piece of text is measured
// once per fit, at one size, whatever the sizes tried: a fit costs a few dozen layouts, not
// thousands.
class AreaFit {
 public:
  AreaFit(std::shared_ptr<const rt::TextMeasurer> measurer, double widthFactor);

  // Leaves `field` showing the fitted text (with its breaks) in `format` at the size found,
  // and returns that size. `format` is the field's format with the fit's look (bold).
  double fit(rt::TextField& field, const rt::TextFormat& format, const std::string& text,
             int lineLimit, double startSize);

 private:
  struct Size {
    double width = 0;
    double height = 0;
  };
  // The laid-out size of `text` at font size 1, measured once.
  Size unit(const std::string& text);
  // The widest line of `text` at `size`, as the line count compares it with the field.
  double widthAt(const std::string& text, double size);
  // How many lines `text` takes at `size` in a field `fieldWidth` wide, and in `shown` the text
  // as the field last shows it. Stops counting past `lineLimit`: such a size is passed over.
  int countLines(const std::string& text, double size, int fieldWidth, int lineLimit,
                 std::string& shown);

  std::shared_ptr<const rt::TextMeasurer> measurer_;
  double widthFactor_;
  rt::TextField scratch_;
  std::unordered_map<std::string, Size> units_;
};

}  // namespace localization
