/*
 * Turns the HTML of a text field into Pango markup plus an optional alignment for each paragraph.
 * readHtml splits the source into tokens, and parseRichText feeds them in order to a MarkupWriter,
 * which keeps a stack of open elements. Opening a tag first closes what HTML leaves implied, then
 * works out a Look from the tag's name, the style sheet and the attributes, and keeps it on the
 * stack as a span. Spans, collapsed spaces and line breaks are held back until writeCharacters has
 * visible characters to put after them. finish must be the last call, since it moves the result
 * out.
 */
#include "runtime/text/rich_text.h"

#include <pango/pango.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "runtime/ascii.h"
#include "runtime/text/font_families.h"
#include "runtime/text/html_reader.h"

namespace rt {
namespace {

// In pixels. The upper bound also leaves room for the scaling in pango_text.cpp: 1000 pixels are
// 1,024,000 Pango units, and 102,400,000 after the largest scale of 100, which still fits an int.
constexpr double minSize = 1;
constexpr double maxSize = 1000;

// How an element's text looks, over what is around it; unset parts come from around it.
struct Look {
  std::optional<std::uint32_t> color;
  std::optional<double> size;
  std::optional<bool> bold;
  std::optional<bool> italic;
  std::optional<bool> underline;
  std::optional<bool> strikethrough;
  std::optional<std::string> face;

  // Overrides only the parts that `style` sets, so styles applied one after another add up and the
  // last to set a part wins. Strikethrough and face stay as they were.
  void apply(const TextStyle& style) {
    if (style.color) color = style.color;
    if (style.size) size = style.size;
    if (style.bold) bold = style.bold;
    if (style.italic) italic = style.italic;
    if (style.underline) underline = style.underline;
  }
};

// A no-break space is not among these, so it is written like a letter and never collapses.
bool isSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && isSpace(text.front()))
    text.remove_prefix(1);
  while (!text.empty() && isSpace(text.back()))
    text.remove_suffix(1);
  return text;
}

// Serves both text and attribute values, hence the quotes as well. Going byte by byte is fine for
// UTF-8, because the bytes of a multi-byte character never equal an ASCII one.
void appendEscaped(std::string& out, std::string_view text) {
  for (const char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&apos;";
        break;
      default:
        out += c;
    }
  }
}

std::optional<std::uint32_t> parseColor(std::string_view text) {
  const std::string value(trimmed(text));
  // "0xFF8000" is retried as "#FF8000". That is seven characters long, so the call cannot recurse
  // again.
  if (value.size() == 8 && (value.starts_with("0x") || value.starts_with("0X"))) {
    return parseColor("#" + value.substr(2));
  }
  PangoColor color;
  if (value.empty() || !pango_color_parse(&color, value.c_str())) return std::nullopt;
  // Pango's channels have 16 bits; the high byte of each is kept and packed as 0xRRGGBB.
  return (std::uint32_t{color.red} >> 8) << 16 | (std::uint32_t{color.green} >> 8) << 8 |
         (std::uint32_t{color.blue} >> 8);
}

// A number at the start of `text`, and what follows it.
std::optional<std::pair<double, std::string_view>> parseNumber(std::string_view text) {
  // strtod needs a terminated string, which a view does not promise, so it reads a copy.
  const std::string value(trimmed(text));
  const char* begin = value.c_str();
  char* end = nullptr;
  const double number = std::strtod(begin, &end);
  // strtod also accepts "inf" and "nan"; they are refused here, so callers can calculate with the
  // number.
  if (end == begin || !std::isfinite(number)) return std::nullopt;
  // Cut from the caller's text, not from `value`, which is gone after the return. Both are trimmed
  // alike, so the offset fits both: "1.5em" gives 1.5 and "em".
  const std::string_view unit = trimmed(text).substr(static_cast<std::size_t>(end - begin));
  return std::pair{number, unit};
}

double clampedSize(double size) {
  return std::clamp(size, minSize, maxSize);
}

// A CSS font size over text of `current` pixels: "14px", "10pt", "1.5em", "120%", "14".
std::optional<double> parseCssSize(std::string_view text, double current) {
  const auto number = parseNumber(text);
  if (!number) return std::nullopt;
  const auto [value, unit] = *number;
  const std::string units = asciiLowered(trimmed(unit));
  if (units.empty() || units == "px") return clampedSize(value);
  // An inch is 72 points or 96 CSS pixels, so 10pt becomes 13.33 pixels.
  if (units == "pt") return clampedSize(value * 4 / 3);
  // "rem" is measured like "em", against the surrounding text: 1.5 of either over 20 pixels is 30.
  if (units == "em" || units == "rem") return clampedSize(value * current);
  if (units == "%") return clampedSize(value * current / 100);
  return std::nullopt;
}

// A <font size>: pixels, or pixels more or fewer than around it ("+2", "-1").
std::optional<double> parseFontSize(std::string_view text, double current) {
  const std::string_view value = trimmed(text);
  const auto number = parseNumber(value);
  if (!number || !trimmed(number->second).empty()) return std::nullopt;
  // The sign has to be looked for in the text, since "+2" and "2" parse to the same number. Over
  // 12 pixels, "+2" gives 14, "-1" gives 11 and "14" gives 14, while "14px" was already refused
  // for its unit.
  const bool relative = !value.empty() && (value.front() == '+' || value.front() == '-');
  return clampedSize(relative ? current + number->first : number->first);
}

std::optional<TextAlign> parseAlign(std::string_view text) {
  const std::string value = asciiLowered(trimmed(text));
  if (value == "left" || value == "start" || value == "justify") return TextAlign::Left;
  if (value == "center" || value == "centre") return TextAlign::Centre;
  if (value == "right" || value == "end") return TextAlign::Right;
  return std::nullopt;
}

bool isOneOf(std::string_view name, std::initializer_list<std::string_view> names) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// Elements that begin and end a line of their own.
bool isBlock(std::string_view name) {
  return isOneOf(
      name,
      {"p",       "div",        "h1",     "h2",       "h3",      "h4",      "h5",      "h6",
       "ul",      "ol",         "li",     "table",    "tr",      "thead",   "tbody",   "tfoot",
       "caption", "blockquote", "pre",    "section",  "article", "header",  "footer",  "nav",
       "main",    "aside",      "form",   "fieldset", "dl",      "dt",      "dd",      "address",
       "figure",  "figcaption", "center", "body",     "html",    "details", "summary", "legend"});
}

// Elements that never hold anything.
bool isVoid(std::string_view name) {
  // These are never put on the stack: no closing tag would come to take them off.
  return isOneOf(name, {"br", "hr", "img", "meta", "link", "input", "area", "base", "col", "embed",
                        "param", "source", "track", "wbr"});
}

// Elements whose content is not shown.
bool isHidden(std::string_view name) {
  return isOneOf(name, {"head", "title", "style", "script", "template"});
}

// Elements that belong in a page's head; any other one ends the head.
bool belongsInHead(std::string_view name) {
  return isOneOf(name,
                 {"title", "meta", "link", "style", "script", "base", "noscript", "template"});
}

// How much larger a heading is than the text around it, as browsers draw them.
double headingScale(std::string_view name) {
  if (name == "h1") return 2;
  if (name == "h2") return 1.5;
  if (name == "h3") return 1.17;
  if (name == "h5") return 0.83;
  if (name == "h6") return 0.67;
  // Covers h4 too; for a scale of 1 lookOf sets no size at all.
  return 1;
}

// Turns the tokens of rich text into markup, keeping spans nested and lines broken as a browser
// lays out the page.
class MarkupWriter {
 public:
  MarkupWriter(const StyleSheet* sheet, double size) : sheet_(sheet), baseSize_(size) {}

  void open(const HtmlToken& tag) {
    const std::string& name = tag.name;
    // The head is hidden, so with a missing </head> it would swallow the page. In
    // "<head><title>T</title><p>Hi" the <p> closes it and "Hi" is shown.
    if (isOpen("head") && !belongsInHead(name)) closeThrough("head");
    closeImplied(name);
    if (name == "br") return lineBreak();
    if (name == "hr") return blockBoundary();
    if (isVoid(name)) return;

    const bool block = isBlock(name);
    // Ends the previous line before the element is pushed, so that its own text starts a fresh
    // one.
    if (block) blockBoundary();
    // Cells of a row share one line, parted by a space; the first cell gets none.
    if ((name == "td" || name == "th") && lineHasContent_) pendingSpace_ = true;

    Element element;
    element.name = name;
    element.block = block;
    element.hidden = isHidden(name);
    element.preformatted = name == "pre";
    // Must come before the push: relative sizes refer to the element around this one, which is
    // still on top of the stack.
    const Look look = lookOf(tag);
    // Kept even if unchanged, so that children can build on it: in a 12 pixel field, a div of
    // 1.5em is 18 and a 50% span inside it is 9.
    element.size = look.size.value_or(currentSize());
    if (block) element.align = alignOf(tag);
    element.span = spanFor(look);
    hidden_ += element.hidden ? 1 : 0;
    preformatted_ += element.preformatted ? 1 : 0;
    stack_.push_back(std::move(element));

    // After the push, so that the bullet or number takes the item's own look and alignment.
    if (name == "li") startListItem();
    if (tag.selfClosing) closeThrough(name);
  }

  // Elements opened inside the closed one end with it: after "<b><i>x</b>", both bold and italic
  // are over.
  void close(const HtmlToken& tag) {
    // A closing tag with no element open to close is ignored, as browsers do.
    if (isOpen(tag.name)) closeThrough(tag.name);
  }

  // Outside pre, a run of whitespace becomes at most one space, and none at the start of a line: "
  // a \n b" gives "a b". Inside pre, spaces and tabs are written as they are and each newline
  // breaks the line.
  void text(const HtmlToken& token) {
    if (hidden_ > 0) return;
    if (isOpen("head")) {
      if (trimmed(token.text).empty()) return;
      closeThrough("head");
    }
    for (std::size_t i = 0; i < token.text.size(); ++i) {
      const char c = token.text[i];
      if (isSpace(c) && preformatted_ > 0) {
        if (c == '\n') {
          lineBreak();
        } else if (c != '\r') {
          writeCharacters(std::string_view(&token.text[i], 1));
        }
      } else if (isSpace(c)) {
        if (lineHasContent_) pendingSpace_ = true;
      } else {
        std::size_t end = i + 1;
        while (end < token.text.size() && !isSpace(token.text[end]))
          ++end;
        writeCharacters(std::string_view(token.text).substr(i, end - i));
        // The loop's own increment then moves on to the whitespace that ended the word.
        i = end - 1;
      }
    }
  }

  RichText finish() {
    // Closes the spans still open. Breaks still pending are dropped, so the markup never ends in
    // an empty line.
    while (!stack_.empty())
      pop();
    return std::move(result_);
  }

 private:
  struct Element {
    std::string name;
    // The span that gives the element its look, written with its first character so that an
    // empty element leaves nothing, and what comes before it stays outside it.
    std::string span;
    bool spanWritten = false;
    bool block = false;
    bool hidden = false;
    bool preformatted = false;
    // Set on blocks only; startParagraph looks it up.
    std::optional<TextAlign> align;
    // In pixels, the base for relative sizes inside the element.
    double size = 0;
    int itemNumber = 0;  // the last item's number, in an ordered list
  };

  double currentSize() const { return stack_.empty() ? baseSize_ : stack_.back().size; }

  bool isOpen(std::string_view name) const {
    return std::any_of(stack_.begin(), stack_.end(),
                       [&](const Element& element) { return element.name == name; });
  }

  void pop() {
    const Element& element = stack_.back();
    if (element.spanWritten) result_.markup += "</span>";
    // Copied because pop_back destroys what `element` refers to, and the boundary must come after
    // the element has left the stack.
    const bool block = element.block;
    hidden_ -= element.hidden ? 1 : 0;
    preformatted_ -= element.preformatted ? 1 : 0;
    stack_.pop_back();
    // Without this, an element pushed later at the same depth would count as settled and never get
    // its span.
    settled_ = std::min(settled_, stack_.size());
    if (block) blockBoundary();
  }

  // The caller makes sure that `name` is open; otherwise this would empty the whole stack.
  void closeThrough(std::string_view name) {
    while (!stack_.empty()) {
      const bool last = stack_.back().name == name;
      pop();
      if (last) return;
    }
  }

  // The innermost open `name`, when nothing of `bounds` lies between it and the reading point.
  bool openWithin(std::string_view name, std::initializer_list<std::string_view> bounds) const {
    for (auto element = stack_.rbegin(); element != stack_.rend(); ++element) {
      if (element->name == name) return true;
      if (isOneOf(element->name, bounds)) return false;
    }
    return false;
  }

  // Closes what a browser closes before `name` opens: a paragraph before a block, the last
  // item before the next, the last cell or row before the next.
  void closeImplied(std::string_view name) {
    if ((isBlock(name) || name == "td" || name == "th") &&
        openWithin("p", {"div", "li", "td", "th", "table", "blockquote", "body", "html"})) {
      closeThrough("p");
    }
    // The bounds protect nested lists: in "<li>a<ul><li>b" the search meets the ul first, so the
    // outer item stays open.
    if (name == "li" && openWithin("li", {"ul", "ol"})) closeThrough("li");
    if ((name == "td" || name == "th" || name == "tr") &&
        (openWithin("td", {"tr", "table"}) || openWithin("th", {"tr", "table"}))) {
      // Either kind of cell may be the innermost. The condition above found one, so the loop stops
      // before the stack runs empty. A table nested in a cell is a bound, so its rows do not close
      // the outer cell.
      while (stack_.back().name != "td" && stack_.back().name != "th")
        pop();
      pop();
    }
    if (name == "tr" && openWithin("tr", {"table"})) closeThrough("tr");
  }

  void startListItem() {
    Element* list = nullptr;
    for (auto element = stack_.rbegin(); element != stack_.rend(); ++element) {
      if (element->name == "ul" || element->name == "ol") {
        list = &*element;
        break;
      }
    }
    // Only the nearest list counts, so a nested ol starts at 1 and the outer one carries on
    // afterwards. An item outside any list gets a bullet.
    if (list && list->name == "ol") {
      writeCharacters(std::to_string(++list->itemNumber) + ".");
    } else {
      writeCharacters("\u2022");
    }
    // Held back like any other space, so an item with no text leaves no space after its marker.
    pendingSpace_ = true;
  }

  // The order sets the precedence, later steps overriding earlier ones: the element's default
  // look, the sheet's style for its name, its classes, the attributes of <font>, and last the
  // inline style.
  Look lookOf(const HtmlToken& tag) const {
    const std::string& name = tag.name;
    const double current = currentSize();
    Look look;
    if (isOneOf(name, {"b", "strong", "th", "h1", "h2", "h3", "h4", "h5", "h6"})) look.bold = true;
    if (isOneOf(name, {"i", "em", "cite", "var", "dfn"})) look.italic = true;
    if (isOneOf(name, {"u", "ins"})) look.underline = true;
    if (isOneOf(name, {"s", "strike", "del"})) look.strikethrough = true;
    if (headingScale(name) != 1) look.size = clampedSize(current * headingScale(name));

    if (sheet_) {
      if (const TextStyle* style = sheet_->style(name)) look.apply(*style);
      if (const std::string* classes = tag.attribute("class")) {
        std::string_view rest = *classes;
        // Classes apply in the order written: "a b" looks up ".a", then ".b". After trimming,
        // `rest` starts with a non-space, so every round removes at least one character.
        while (!(rest = trimmed(rest)).empty()) {
          std::size_t end = 0;
          while (end < rest.size() && !isSpace(rest[end]))
            ++end;
          if (const TextStyle* style = sheet_->style("." + std::string(rest.substr(0, end)))) {
            look.apply(*style);
          }
          rest.remove_prefix(end);
        }
      }
    }

    if (name == "font") {
      if (const std::string* color = tag.attribute("color")) {
        if (const auto value = parseColor(*color)) look.color = value;
      }
      if (const std::string* size = tag.attribute("size")) {
        if (const auto value = parseFontSize(*size, current)) look.size = value;
      }
      if (const std::string* face = tag.attribute("face")) look.face = *face;
    }
    if (const std::string* style = tag.attribute("style")) applyCss(*style, current, look);
    return look;
  }

  // Declarations apply from left to right, so a later one wins; one without a colon or with an
  // unknown value changes nothing. `current` is the size around the element, not one already in
  // `look`: an h1 in 12 pixel text with "font-size: 1.5em" gets 18, not 36.
  static void applyCss(std::string_view css, double current, Look& look) {
    while (!css.empty()) {
      const std::size_t end = std::min(css.find(';'), css.size());
      const std::string_view declaration = css.substr(0, end);
      css.remove_prefix(std::min(end + 1, css.size()));
      const std::size_t colon = declaration.find(':');
      if (colon == std::string_view::npos) continue;
      const std::string property = asciiLowered(trimmed(declaration.substr(0, colon)));
      const std::string_view raw = trimmed(declaration.substr(colon + 1));
      const std::string value = asciiLowered(raw);
      if (property == "color") {
        if (const auto color = parseColor(value)) look.color = color;
      } else if (property == "font-weight") {
        const auto weight = parseNumber(value);
        // Numbers from 600 up are bold and any lower one is normal, so 700 sets bold and 400 takes
        // it off.
        if (value == "bold" || value == "bolder" || (weight && weight->first >= 600)) {
          look.bold = true;
        } else if (value == "normal" || value == "lighter" || weight) {
          look.bold = false;
        }
      } else if (property == "font-style") {
        if (value == "italic" || value == "oblique") look.italic = true;
        if (value == "normal") look.italic = false;
      } else if (property == "font-size") {
        if (const auto size = parseCssSize(value, current)) look.size = size;
      } else if (property == "text-decoration" || property == "text-decoration-line") {
        if (value.find("underline") != std::string::npos) look.underline = true;
        if (value.find("line-through") != std::string::npos) look.strikethrough = true;
        if (value == "none") look.underline = look.strikethrough = false;
      } else if (property == "font-family") {
        // Uses the raw value, since lowering would change the family names.
        look.face = std::string(raw);
      }
    }
  }

  // Later sources win: the <center> element, then the align attribute, then text-align in the
  // inline style. An unknown value leaves the earlier choice.
  static std::optional<TextAlign> alignOf(const HtmlToken& tag) {
    std::optional<TextAlign> align;
    if (tag.name == "center") align = TextAlign::Centre;
    if (const std::string* value = tag.attribute("align")) {
      if (const auto parsed = parseAlign(*value)) align = parsed;
    }
    if (const std::string* style = tag.attribute("style")) {
      const std::string css = asciiLowered(*style);
      const std::size_t found = css.find("text-align");
      // With no "text-align", this searches from npos and finds nothing, which is well defined.
      const std::size_t colon = css.find(':', found);
      if (found != std::string::npos && colon != std::string::npos) {
        const std::string_view rest = std::string_view(css).substr(colon + 1);
        if (const auto parsed = parseAlign(rest.substr(0, rest.find(';')))) align = parsed;
      }
    }
    return align;
  }

  // The opening tag of a span for `look`; empty when it changes nothing.
  static std::string spanFor(const Look& look) {
    std::string attributes;
    const auto add = [&](std::string_view name, std::string_view value) {
      attributes += ' ';
      attributes += name;
      attributes += "=\"";
      appendEscaped(attributes, value);
      attributes += '"';
    };
    if (look.face) add("font_family", fontFamilies(*look.face));
    // Pango units are 1024 to a point, and the layout's 72 dots per inch make a point one pixel:
    // 14 pixels become 14336.
    if (look.size) add("size", std::to_string(std::lround(*look.size * PANGO_SCALE)));
    if (look.bold) add("weight", *look.bold ? "bold" : "normal");
    if (look.italic) add("style", *look.italic ? "italic" : "normal");
    if (look.underline) add("underline", *look.underline ? "single" : "none");
    if (look.strikethrough) add("strikethrough", *look.strikethrough ? "true" : "false");
    if (look.color) {
      // Room for "#", six digits and the terminator; the mask keeps the number to six digits.
      char hex[8];
      std::snprintf(hex, sizeof hex, "#%06X", static_cast<unsigned>(*look.color & 0xFFFFFF));
      add("foreground", hex);
    }
    return attributes.empty() ? std::string() : "<span" + attributes + ">";
  }

  // Ends the line unless it is empty: blocks never leave blank lines between them.
  void blockBoundary() {
    // Calling this twice adds one break: in "<div>a</div><div>b</div>" the closing tag counts it,
    // the next opening tag finds the line empty, and the result is "a\nb".
    if (lineHasContent_) ++pendingBreaks_;
    lineHasContent_ = false;
    pendingSpace_ = false;
  }

  // A line break is only written before what follows it, so that one closing the text adds
  // no empty line.
  void lineBreak() {
    // Counts even on an empty line, unlike a block's boundary, so "a<br><br>b" keeps its blank
    // line.
    ++pendingBreaks_;
    lineHasContent_ = false;
    pendingSpace_ = false;
  }

  void writeCharacters(std::string_view characters) {
    if (hidden_ > 0) return;
    if (pendingBreaks_ > 0) {
      result_.markup.append(static_cast<std::size_t>(pendingBreaks_), '\n');
      // Keeps paragraph_ equal to the number of newlines written. text() never passes a newline on
      // to here, so this is the one place to count them.
      paragraph_ += static_cast<std::size_t>(pendingBreaks_);
      pendingBreaks_ = 0;
    }
    if (!lineHasContent_) startParagraph();
    // Written before the new spans, as the breaks are, so in "a <u>b</u>" the space is not
    // underlined.
    if (pendingSpace_) result_.markup += ' ';
    pendingSpace_ = false;
    lineHasContent_ = true;
    // Opens the waiting spans from the outermost inwards. pop closes them from the innermost
    // outwards, so they stay properly nested.
    for (; settled_ < stack_.size(); ++settled_) {
      Element& element = stack_[settled_];
      if (element.span.empty()) continue;
      result_.markup += element.span;
      element.spanWritten = true;
    }
    appendEscaped(result_.markup, characters);
  }

  // Records the alignment of the innermost element that has one. With none, the entry stays unset
  // or missing, and drawing falls back to the field's alignment. It runs for each line with text,
  // so both lines of "<center>a<br>b</center>" are centred.
  void startParagraph() {
    for (auto element = stack_.rbegin(); element != stack_.rend(); ++element) {
      if (!element->align) continue;
      // Paragraphs skipped on the way, such as blank lines, get unset entries, so the index still
      // matches the paragraph.
      if (result_.alignments.size() <= paragraph_) result_.alignments.resize(paragraph_ + 1);
      result_.alignments[paragraph_] = element->align;
      return;
    }
  }

  const StyleSheet* sheet_;
  double baseSize_;
  std::vector<Element> stack_;
  // How many elements from the bottom of the stack have had their span written, if any.
  std::size_t settled_ = 0;
  RichText result_;
  // A count, not a flag, since hidden elements can nest: text returns only when the outermost has
  // closed. The same goes for preformatted_.
  int hidden_ = 0;
  int preformatted_ = 0;
  bool lineHasContent_ = false;
  bool pendingSpace_ = false;
  int pendingBreaks_ = 0;
  // The index in alignments of the line being written, starting at 0.
  std::size_t paragraph_ = 0;
};

}  // namespace

// Gives nothing when the HTML cannot be read, and the caller then shows the source as plain text.
// `sheet` may be null and is used only during the call.
std::optional<RichText> parseRichText(std::string_view html, const StyleSheet* sheet, double size) {
  const auto tokens = readHtml(html);
  if (!tokens) return std::nullopt;
  // Clamping cannot mend a NaN, so a size that is not finite is replaced by 12 first.
  MarkupWriter writer(sheet, clampedSize(std::isfinite(size) ? size : 12));
  for (const HtmlToken& token : *tokens) {
    switch (token.kind) {
      case HtmlToken::Kind::Open:
        writer.open(token);
        break;
      case HtmlToken::Kind::Close:
        writer.close(token);
        break;
      case HtmlToken::Kind::Text:
        writer.text(token);
        break;
    }
  }
  return writer.finish();
}

}  // namespace rt
