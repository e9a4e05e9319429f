#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/style_sheet.h"
#include "runtime/text_field.h"

namespace rt {

// A field's rich text as pango markup: our small HTML subset, and whole web pages shown as
// text (what a page's head, scripts and styles hold is not shown).
struct RichText {
  // Pango markup; its sizes are 1024ths of a point, which PangoText lays out at 72 dots per
  // inch, so 1024ths of a pixel. Paragraphs are separated by "\n".
  std::string markup;
  // The alignment an element asked for, by paragraph; unset where none did.
  std::vector<std::optional<TextAlign>> alignments;
};

// Turns `html` (valid UTF-8) into markup, with the styles of `sheet` (may be null) over a field
// whose text is `size` pixels. Nothing when the source cannot be understood: a tag, a comment
// or a quote that never ends.
std::optional<RichText> parseRichText(std::string_view html, const StyleSheet* sheet, double size);

}  // namespace rt
