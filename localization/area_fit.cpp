#include "localization/area_fit.h"

#include <cmath>

namespace localization {

namespace {

// The size texts are measured at; any size gives the same figures scaled.
constexpr double measuredSize = 100;
constexpr int mostSizes = 100;
constexpr double spare = 5;
// Added to a measured width before it is compared with the field's while lines are counted.
constexpr int WIDTH_MARGIN = 0;
// A break inside a word counts this many lines more, so that such a size is never chosen
// while a smaller one could do without.
constexpr int wordBreakPenalty = 1000;

bool isContinuationByte(char byte) {
  return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

}  // namespace

AreaFit::AreaFit(std::shared_ptr<const rt::TextMeasurer> measurer, double widthFactor)
    : measurer_(std::move(measurer)), widthFactor_(widthFactor) {
  scratch_.setMeasurer(measurer_);
  scratch_.setMultiline(true);
}

AreaFit::Size AreaFit::unit(const std::string& text) {
  if (const auto known = units_.find(text); known != units_.end()) return known->second;
  scratch_.setText(text);
  const Size size{scratch_.textWidth() / measuredSize, scratch_.textHeight() / measuredSize};
  units_.emplace(text, size);
  return size;
}

double AreaFit::widthAt(const std::string& text, double size) {
  // Line by line, so that the lines written out before a break are measured once for every size.
  double widest = 0;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find('\n', start);
    widest = std::max(widest, unit(text.substr(start, end - start)).width);
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return widest * size;
}

int AreaFit::countLines(const std::string& text, double size, int fieldWidth, int lineLimit,
                        std::string& shown) {
  const auto measure = [&](const std::string& t) {
    return static_cast<int>(widthAt(t, size) * widthFactor_) + WIDTH_MARGIN;
  };
  shown = text;
  if (measure(text) <= fieldWidth) return 1;
  int lines = 1;
  std::string written;
  for (std::size_t at = 0; at < text.size();) {
    std::size_t next = at + 1;
    while (next < text.size() && isContinuationByte(text[next]))
      ++next;
    written.append(text, at, next - at);
    at = next;
    shown = written;
    if (measure(written) <= fieldWidth) continue;
    ++lines;
    std::size_t breakAt = written.rfind(' ');
    std::size_t breakLength = 1;
    if (breakAt == std::string::npos) {
      breakAt = written.size() - 1;
      while (breakAt > 0 && isContinuationByte(written[breakAt]))
        --breakAt;
      breakLength = written.size() - breakAt;
      lines += wordBreakPenalty;
    }
    written.replace(breakAt, breakLength, "\n");
    if (lines > lineLimit) break;
  }
  return lines;
}

double AreaFit::fit(rt::TextField& field, const rt::TextFormat& format, const std::string& text,
                    int lineLimit, double startSize) {
  scratch_.setFormat(
      {.font = format.font, .size = measuredSize, .bold = format.bold, .italic = format.italic});
  const int width = static_cast<int>(field.fieldWidth());
  const int height = static_cast<int>(field.fieldHeight());
  double size = startSize;
  int lines = 10000;
  std::string shown = text;
  double shownWidth = 0;
  double shownHeight = 0;
  int tries = 0;
  while (lines > lineLimit || shownHeight + spare > height ||
         shownWidth * widthFactor_ + spare > width) {
    shown = text;
    if (++tries > mostSizes) break;
    size -= 1;
    lines = countLines(text, size, width, lineLimit, shown);
    shownWidth = widthAt(shown, size);
    shownHeight = unit(shown).height * size;
  }
  rt::TextFormat fitted = format;
  fitted.size = size;
  field.setMultiline(true);
  field.setText(shown);
  field.setFormat(fitted);
  return size;
}

}  // namespace localization
