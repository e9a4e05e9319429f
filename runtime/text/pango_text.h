#pragma once

#include <memory>

#include "runtime/text_field.h"

typedef struct _cairo cairo_t;

namespace rt {

// Lays out, measures and draws text fields with pango. Fonts come through fontconfig, whose
// fallback finds glyphs for every script we ship; the figures do not depend on where the text
// is drawn, so a headless run measures exactly what the window shows.
class PangoText : public TextMeasurer {
 public:
  PangoText();
  ~PangoText() override;
  PangoText(const PangoText&) = delete;
  PangoText& operator=(const PangoText&) = delete;

  TextMetrics measure(const TextField& field) const override;
  // Draws the field's text into (0, 0, field width, field height) of the context's current
  // user space, in the field's colours; the caller has set the transform and clip.
  void draw(cairo_t* context, const TextField& field) const;

  // How many characters of the field's text have no glyph in any installed font.
  int unknownGlyphs(const TextField& field) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace rt
