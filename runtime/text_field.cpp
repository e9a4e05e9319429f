/*
 * Stores what a text field shows and how, and measures it on demand. A setter drops the cached
 * measurement, and the next read of a width, height or line count takes a new one.
 */
#include "runtime/text_field.h"

namespace rt {

void TextField::setText(std::string text) {
  text_ = std::move(text);
  html_ = false;
  changed();
}

void TextField::setHtmlText(std::string html) {
  text_ = std::move(html);
  html_ = true;
  changed();
}

void TextField::setStyleSheet(std::shared_ptr<const StyleSheet> sheet) {
  styleSheet_ = std::move(sheet);
  changed();
}

void TextField::setFormat(TextFormat format) {
  format_ = std::move(format);
  changed();
}

void TextField::setFieldSize(double width, double height) {
  width_ = width;
  height_ = height;
  changed();
}

void TextField::setMultiline(bool value) {
  multiline_ = value;
  changed();
}

void TextField::setWordWrap(bool value) {
  wordWrap_ = value;
  changed();
}

void TextField::setMeasurer(std::shared_ptr<const TextMeasurer> measurer) {
  measurer_ = std::move(measurer);
  changed();
}

const TextMetrics& TextField::metrics() const {
  // Zeros are cached too when there is no measurer; setMeasurer() clears them.
  if (!measured_) measured_ = measurer_ ? measurer_->measure(*this) : TextMetrics{};
  return *measured_;
}

}  // namespace rt
