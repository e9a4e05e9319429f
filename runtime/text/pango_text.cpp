#include "runtime/text/pango_text.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

#include "runtime/debug_log.h"
#include "runtime/text/font_families.h"
#include "runtime/text/rich_text.h"
#include "runtime/text/valid_utf8.h"

namespace rt {
namespace {

// The blank a field keeps between its box and its text on every side; the art's fields are laid
// out with it.
constexpr double gutter = 2;
// Points are pixels at this resolution, so sizes in pixels and in markup agree.
constexpr double dotsPerInch = 72;
constexpr double minSize = 1;
constexpr double maxSize = 1000;
// Every field is laid out with its font at this size, then scaled to its own. Unhinted text
// scales exactly, and fontconfig, which takes milliseconds to choose the fonts for each new
// size, is asked once per font, not once per size: a localizer shrinking a label step by step
// stays cheap.
constexpr double layoutSize = 100;
// Wider than any screen; the layout's units stay within an int.
constexpr double maxWidth = 1e6;
// How many broken texts are remembered so that each is reported once.
constexpr std::size_t reportedLimit = 256;

double pixels(int pangoUnits) {
  return static_cast<double>(pangoUnits) / PANGO_SCALE;
}

double finiteOr(double value, double fallback) {
  return std::isfinite(value) ? value : fallback;
}

// The width that the text may take: the field's, without the gutters.
double innerWidth(const TextField& field) {
  return std::clamp(finiteOr(field.fieldWidth(), 0) - 2 * gutter, 0.0, maxWidth);
}

// One line: what would break it becomes a space.
std::string onOneLine(std::string text) {
  std::string line;
  line.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    line += text[i] == '\n' || text[i] == '\r' ? ' ' : text[i];
  }
  return line;
}

double alignFactor(TextAlign align) {
  switch (align) {
    case TextAlign::Left:
      return 0;
    case TextAlign::Centre:
      return 0.5;
    case TextAlign::Right:
      return 1;
  }
  return 0;
}

}  // namespace

struct PangoText::Impl {
  Impl() {
    fontMap = pango_cairo_font_map_new();
    pango_cairo_font_map_set_resolution(PANGO_CAIRO_FONT_MAP(fontMap), dotsPerInch);
    context = pango_font_map_create_context(fontMap);
    pango_cairo_context_set_resolution(context, dotsPerInch);
    // Unhinted outlines at unrounded positions: the figures do not depend on the surface, and
    // a shrinking font shrinks its text smoothly.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    pango_cairo_context_set_font_options(context, options);
    cairo_font_options_destroy(options);
    pango_context_set_round_glyph_positions(context, FALSE);
    layout = pango_layout_new(context);
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    description = pango_font_description_new();
  }

  ~Impl() {
    pango_font_description_free(description);
    g_object_unref(layout);
    g_object_unref(context);
    g_object_unref(fontMap);
  }

  // How a field was laid out.
  struct Laid {
    // Layout units per pixel of the field.
    double scale = 1;
    // The alignments its rich text asked for, by paragraph.
    std::vector<std::optional<TextAlign>> alignments;
  };

  // Lays the field's text out in `layout`, at the layout size.
  Laid layOut(const TextField& field) {
    const TextFormat& format = field.format();
    if (format.font != font || families.empty()) {
      font = format.font;
      families = fontFamilies(validUtf8(font));
      pango_font_description_set_family(description, families.c_str());
    }
    const double size = std::clamp(finiteOr(format.size, minSize), minSize, maxSize);
    Laid laid{.scale = layoutSize / size};
    pango_font_description_set_absolute_size(description, layoutSize * PANGO_SCALE);
    pango_font_description_set_weight(description,
                                      format.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(description,
                                     format.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    pango_layout_set_font_description(layout, description);

    const bool wraps = field.multiline() && field.wordWrap();
    pango_layout_set_width(
        layout,
        wraps ? static_cast<int>(std::min(innerWidth(field) * laid.scale * PANGO_SCALE, 1e9)) : -1);
    pango_layout_set_single_paragraph_mode(layout, !field.multiline());

    std::string text = validUtf8(field.text());
    if (field.isHtml()) {
      if (auto rich = parseRichText(text, field.styleSheet().get(), size)) {
        if (!field.multiline()) rich->markup = onOneLine(std::move(rich->markup));
        if (setMarkup(rich->markup, laid.scale)) {
          laid.alignments = std::move(rich->alignments);
          return laid;
        }
        report("[runtime] text: rich text pango cannot read, shown as plain text", text);
      } else {
        report("[runtime] text: broken rich text, shown as plain text", text);
      }
    }
    if (!field.multiline()) text = onOneLine(std::move(text));
    pango_layout_set_attributes(layout, nullptr);
    pango_layout_set_text(layout, text.c_str(), static_cast<int>(text.size()));
    return laid;
  }

  // Sets the text and look of `markup`, its sizes in pixels times `scale`; false when pango
  // cannot read it.
  bool setMarkup(const std::string& markup, double scale) {
    PangoAttrList* attributes = nullptr;
    char* text = nullptr;
    GError* error = nullptr;
    if (!pango_parse_markup(markup.c_str(), static_cast<int>(markup.size()), 0, &attributes, &text,
                            nullptr, &error)) {
      g_error_free(error);
      return false;
    }
    pango_attr_list_filter(attributes, scaleSize, &scale);
    pango_layout_set_text(layout, text, -1);
    pango_layout_set_attributes(layout, attributes);
    pango_attr_list_unref(attributes);
    g_free(text);
    return true;
  }

  // Scales a size attribute in place; keeps every attribute in the list.
  static gboolean scaleSize(PangoAttribute* attribute, gpointer scale) {
    if (attribute->klass->type == PANGO_ATTR_SIZE ||
        attribute->klass->type == PANGO_ATTR_ABSOLUTE_SIZE) {
      auto* size = reinterpret_cast<PangoAttrSize*>(attribute);
      size->size = static_cast<int>(std::lround(size->size * *static_cast<double*>(scale)));
    }
    return FALSE;
  }

  // Logs `line` once for each text, however often the field is measured and drawn.
  void report(const char* line, const std::string& text) {
    if (reported.size() >= reportedLimit) reported.clear();
    if (reported.insert(std::hash<std::string>{}(text)).second) debugLog(line);
  }

  PangoFontMap* fontMap = nullptr;
  PangoContext* context = nullptr;
  PangoLayout* layout = nullptr;
  PangoFontDescription* description = nullptr;
  std::string font;
  std::string families;
  std::unordered_set<std::size_t> reported;
};

PangoText::PangoText() : impl_(std::make_unique<Impl>()) {}

PangoText::~PangoText() = default;

TextMetrics PangoText::measure(const TextField& field) const {
  const double scale = impl_->layOut(field).scale;
  PangoLayout* layout = impl_->layout;
  if (pango_layout_get_character_count(layout) == 0) return {};
  int width = 0;
  for (GSList* line = pango_layout_get_lines_readonly(layout); line; line = line->next) {
    PangoRectangle logical;
    pango_layout_line_get_extents(static_cast<PangoLayoutLine*>(line->data), nullptr, &logical);
    width = std::max(width, logical.width);
  }
  PangoRectangle logical;
  pango_layout_get_extents(layout, nullptr, &logical);
  return {pixels(width) / scale, pixels(logical.height) / scale,
          pango_layout_get_line_count(layout)};
}

void PangoText::draw(cairo_t* context, const TextField& field) const {
  if (!context || cairo_status(context) != CAIRO_STATUS_SUCCESS) return;
  const Impl::Laid laid = impl_->layOut(field);
  PangoLayout* layout = impl_->layout;
  if (pango_layout_get_character_count(layout) == 0) return;

  cairo_save(context);
  cairo_rectangle(context, 0, 0, std::max(0.0, finiteOr(field.fieldWidth(), 0)),
                  std::max(0.0, finiteOr(field.fieldHeight(), 0)));
  cairo_clip(context);
  const std::uint32_t color = field.format().color;
  cairo_set_source_rgb(context, ((color >> 16) & 0xFF) / 255.0, ((color >> 8) & 0xFF) / 255.0,
                       (color & 0xFF) / 255.0);

  // Each line is placed by us, not by pango, so that "left" means left in every script and a
  // paragraph of rich text can have an alignment of its own.
  const double inner = innerWidth(field);
  std::size_t paragraph = 0;
  bool first = true;
  PangoLayoutIter* lines = pango_layout_get_iter(layout);
  do {
    PangoLayoutLine* line = pango_layout_iter_get_line_readonly(lines);
    if (!first && pango_layout_line_is_paragraph_start(line)) ++paragraph;
    first = false;
    PangoRectangle logical;
    pango_layout_line_get_extents(line, nullptr, &logical);
    const TextAlign align = paragraph < laid.alignments.size() && laid.alignments[paragraph]
                                ? *laid.alignments[paragraph]
                                : field.format().align;
    const double room = std::max(0.0, inner - pixels(logical.width) / laid.scale);
    cairo_save(context);
    cairo_translate(context, gutter + room * alignFactor(align) - pixels(logical.x) / laid.scale,
                    gutter + pixels(pango_layout_iter_get_baseline(lines)) / laid.scale);
    cairo_scale(context, 1 / laid.scale, 1 / laid.scale);
    cairo_move_to(context, 0, 0);
    pango_cairo_show_layout_line(context, line);
    cairo_restore(context);
  } while (pango_layout_iter_next_line(lines));
  pango_layout_iter_free(lines);
  cairo_restore(context);
}

int PangoText::unknownGlyphs(const TextField& field) const {
  impl_->layOut(field);
  int unknown = 0;
  for (GSList* line = pango_layout_get_lines_readonly(impl_->layout); line; line = line->next) {
    for (GSList* run = static_cast<PangoLayoutLine*>(line->data)->runs; run; run = run->next) {
      const PangoGlyphString* glyphs = static_cast<PangoGlyphItem*>(run->data)->glyphs;
      for (int i = 0; i < glyphs->num_glyphs; ++i) {
        if (glyphs->glyphs[i].glyph & PANGO_GLYPH_UNKNOWN_FLAG) ++unknown;
      }
    }
  }
  return unknown;
}

}  // namespace rt
