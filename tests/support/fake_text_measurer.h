#pragma once

#include <algorithm>
#include <string>

#include "runtime/text_field.h"

namespace rt::test {

// Measures text as if every character were half the font size wide (bold a tenth wider) and
// every line 1.2 font sizes high; newlines break lines in multiline fields.
class FakeTextMeasurer : public TextMeasurer {
 public:
  TextMetrics measure(const TextField& field) const override {
    const TextFormat& format = field.format();
    const double advance = format.size * (format.bold ? 0.55 : 0.5);
    TextMetrics metrics;
    size_t longest = 0;
    size_t lineLength = 0;
    int lines = 1;
    for (char c : field.text()) {
      if (c == '\n' && field.multiline()) {
        ++lines;
        lineLength = 0;
      } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {  // count code points
        longest = std::max(longest, ++lineLength);
      }
    }
    metrics.width = static_cast<double>(longest) * advance;
    metrics.height = field.text().empty() ? 0 : lines * format.size * 1.2;
    metrics.numLines = field.text().empty() ? 0 : lines;
    return metrics;
  }
};

}  // namespace rt::test
