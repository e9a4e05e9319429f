#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "runtime/display_object.h"
#include "runtime/style_sheet.h"

namespace rt {

class TextField;

enum class TextAlign { Left, Centre, Right };

struct TextFormat {
  std::string font = "sans-serif";
  double size = 12;  // pixels
  bool bold = false;
  bool italic = false;
  std::uint32_t color = 0x000000;  // 0xRRGGBB
  TextAlign align = TextAlign::Left;
  bool operator==(const TextFormat&) const = default;
};

// The size of a field's laid-out text.
struct TextMetrics {
  double width = 0;
  double height = 0;
  int numLines = 0;
};

// Lays out a field's text to measure it. The text backend implements it; measuring the same
// field gives the same figures headless and in the window.
class TextMeasurer {
 public:
  virtual ~TextMeasurer() = default;
  virtual TextMetrics measure(const TextField& field) const = 0;
};

// A box of text. Its box is (0, 0, field width, field height) in its own coordinates; the text
// is laid out in it by the text backend, which also measures it.
class TextField : public DisplayObject {
 public:
  TextField() = default;
  TextField(double width, double height) : width_(width), height_(height) {}

  // Plain text: newlines break lines.
  const std::string& text() const { return text_; }
  void setText(std::string text);
  // Rich text in a small HTML subset, drawn by the text backend.
  void setHtmlText(std::string html);
  bool isHtml() const { return html_; }
  // Styles for the elements of rich text (default none); the format applies where no style does.
  const std::shared_ptr<const StyleSheet>& styleSheet() const { return styleSheet_; }
  void setStyleSheet(std::shared_ptr<const StyleSheet> sheet);

  // One format for the whole text.
  const TextFormat& format() const { return format_; }
  void setFormat(TextFormat format);

  double fieldWidth() const { return width_; }
  double fieldHeight() const { return height_; }
  void setFieldSize(double width, double height);
  // Whether the text may take several lines (default false), and whether long lines wrap at the
  // field's width (default false).
  bool multiline() const { return multiline_; }
  bool wordWrap() const { return wordWrap_; }
  void setMultiline(bool value);
  void setWordWrap(bool value);

  // The laid-out text, measured once until something that changes it changes; zeros without a
  // measurer.
  double textWidth() const { return metrics().width; }
  double textHeight() const { return metrics().height; }
  int numLines() const { return metrics().numLines; }
  void setMeasurer(std::shared_ptr<const TextMeasurer> measurer);

  std::optional<Rect> localBox() const override { return Rect{0, 0, width_, height_}; }

 private:
  const TextMetrics& metrics() const;
  void changed() { measured_.reset(); }

  std::string text_;
  bool html_ = false;
  std::shared_ptr<const StyleSheet> styleSheet_;
  TextFormat format_;
  double width_ = 100;
  double height_ = 20;
  bool multiline_ = false;
  bool wordWrap_ = false;
  std::shared_ptr<const TextMeasurer> measurer_;
  mutable std::optional<TextMetrics> measured_;
};

}  // namespace rt
