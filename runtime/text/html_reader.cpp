/*
 * Splits HTML into a flat list of tokens in document order: text, opening tags with their
 * attributes, and closing tags. It builds no tree and does not check that tags match. One reading
 * point moves forward through the input; each read method starts at it and leaves it just past
 * what it consumed. Comments and declarations are skipped without a token. Markup that never ends
 * makes the whole reading fail, so a caller gets either all tokens or none.
 */
#include "runtime/text/html_reader.h"

#include <array>
#include <cstdint>

#include "runtime/ascii.h"

namespace rt {
namespace {

bool isSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

bool isLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// `prefix` must be in lower case already, as only `text` is lowered.
bool startsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (asciiLower(text[i]) != prefix[i]) return false;
  }
  return true;
}

// Appends one code point as one to four bytes, the lead byte telling the length: 0xE9 gives 0xC3
// (0xC0 | 3) and 0xA9 (0x80 | 0x29).
void appendUtf8(std::string& out, std::uint32_t code) {
  // NUL, surrogates and what lies beyond Unicode have no character: show the replacement.
  if (code == 0 || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) code = 0xFFFD;
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

struct NamedEntity {
  std::string_view name;
  std::uint32_t code;
};

// The entities of our rich text, and the few that web pages about privacy use most.
constexpr std::array<NamedEntity, 22> namedEntities{{
    {"amp", '&'},      {"lt", '<'},       {"gt", '>'},       {"quot", '"'},     {"apos", '\''},
    {"nbsp", 0xA0},    {"copy", 0xA9},    {"reg", 0xAE},     {"trade", 0x2122}, {"hellip", 0x2026},
    {"mdash", 0x2014}, {"ndash", 0x2013}, {"lsquo", 0x2018}, {"rsquo", 0x2019}, {"ldquo", 0x201C},
    {"rdquo", 0x201D}, {"laquo", 0xAB},   {"raquo", 0xBB},   {"euro", 0x20AC},  {"middot", 0xB7},
    {"bull", 0x2022},  {"shy", 0xAD},
}};

// The character of the entity at the start of `text` (just after its "&"), and how many bytes
// it takes with its ";"; nothing when it is no entity we know.
std::optional<std::pair<std::uint32_t, std::size_t>> entityAt(std::string_view text) {
  // The limit on the length keeps a bare "&" from pairing up with a semicolon far behind it.
  const std::size_t end = text.find(';');
  if (end == std::string_view::npos || end == 0 || end > 32) return std::nullopt;
  const std::string_view body = text.substr(0, end);
  if (body[0] == '#') {
    const bool hex = body.size() > 1 && (body[1] == 'x' || body[1] == 'X');
    const std::string_view digits = body.substr(hex ? 2 : 1);
    if (digits.empty()) return std::nullopt;
    std::uint32_t code = 0;
    for (const char c : digits) {
      int digit = -1;
      if (c >= '0' && c <= '9') digit = c - '0';
      if (hex && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
      if (hex && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
      if (digit < 0) return std::nullopt;
      // Saturate: a huge number is no character, and must not wrap round to one.
      code = code > 0x10FFFF ? code : code * (hex ? 16 : 10) + static_cast<std::uint32_t>(digit);
    }
    // The count takes in the semicolon: "#x41;" gives 0x41 and 5.
    return std::pair{code, end + 1};
  }
  // Names are compared with their case, so "AMP" is not found.
  for (const NamedEntity& entity : namedEntities) {
    if (body == entity.name) return std::pair{entity.code, end + 1};
  }
  return std::nullopt;
}

// Replaces the entities in one pass, and what an entity yields is not read again: "&amp;lt;"
// becomes "&lt;". An "&" that starts no known entity stays in the text.
std::string decoded(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '&') {
      if (const auto entity = entityAt(text.substr(i + 1))) {
        appendUtf8(out, entity->first);
        // Moves from the "&" to the ";", and the loop's own step goes past it: in "&amp;x", i goes
        // from 0 to 4 and then to 5.
        i += entity->second;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

// Elements whose content is text up to their closing tag, never markup.
bool isRawText(std::string_view name) {
  return name == "script" || name == "style" || name == "title" || name == "textarea";
}

// Serves for one reading, as read() moves the tokens out. It holds a view of the input, which must
// stay alive until then.
class Reader {
 public:
  explicit Reader(std::string_view html) : html_(html) {}

  std::optional<std::vector<HtmlToken>> read() {
    std::size_t textStart = 0;
    while (at_ < html_.size()) {
      // A "<" that starts no markup is passed over and so stays in the pending text, which is
      // added in one piece before the next markup.
      if (html_[at_] != '<' || !startsMarkup()) {
        ++at_;
        continue;
      }
      addText(html_.substr(textStart, at_ - textStart));
      if (!readMarkup()) return std::nullopt;
      textStart = at_;
    }
    addText(html_.substr(textStart));
    return std::move(tokens_);
  }

 private:
  std::string_view rest() const { return html_.substr(at_); }

  // Whether the "<" at the reading point begins a tag, a comment or a declaration; any other
  // "<" is a character of the text, as in "3 < 4".
  bool startsMarkup() const {
    // Relies on the caller having found a "<" at the reading point.
    const std::string_view after = rest().substr(1);
    if (after.empty()) return false;
    if (isLetter(after[0]) || after[0] == '!' || after[0] == '?') return true;
    return after.size() > 1 && after[0] == '/' && isLetter(after[1]);
  }

  void addText(std::string_view text) {
    if (text.empty()) return;
    HtmlToken token;
    token.text = decoded(text);
    tokens_.push_back(std::move(token));
  }

  // Reads the markup at the reading point; false when it never ends.
  bool readMarkup() {
    // Comments are tested before other declarations because they may contain a ">", which would
    // end the skip too early. The search starts after the four opening characters, so that their
    // dashes can't serve as part of the end.
    if (rest().starts_with("<!--")) return skipPast("-->", 4);
    // Index 1 exists, since startsMarkup() has seen a character after the "<".
    if (rest()[1] == '!' || rest()[1] == '?') return skipPast(">", 2);
    if (rest()[1] == '/') return readClose();
    return readOpen();
  }

  bool skipPast(std::string_view end, std::size_t from) {
    const std::size_t found = html_.find(end, at_ + from);
    if (found == std::string_view::npos) return false;
    at_ = found + end.size();
    return true;
  }

  // Stops at a slash too, so "<br/>" gives the name "br".
  std::string readName() {
    const std::size_t start = at_;
    while (at_ < html_.size() && !isSpace(html_[at_]) && html_[at_] != '>' && html_[at_] != '/') {
      ++at_;
    }
    return asciiLowered(html_.substr(start, at_ - start));
  }

  bool readClose() {
    at_ += 2;
    HtmlToken token;
    token.kind = HtmlToken::Kind::Close;
    token.name = readName();
    tokens_.push_back(std::move(token));
    // Whatever stands between the name and the ">" is ignored. The search starts at the reading
    // point itself, which may already be on the ">".
    return skipPast(">", 0);
  }

  void skipSpaces() {
    while (at_ < html_.size() && isSpace(html_[at_]))
      ++at_;
  }

  bool readOpen() {
    ++at_;
    HtmlToken token;
    token.kind = HtmlToken::Kind::Open;
    token.name = readName();
    while (true) {
      skipSpaces();
      if (at_ >= html_.size()) return false;
      if (html_[at_] == '>') {
        ++at_;
        break;
      }
      if (rest().starts_with("/>")) {
        token.selfClosing = true;
        at_ += 2;
        break;
      }
      // A slash not followed by ">" means nothing here and is stepped over, so the attributes
      // after it are still read.
      if (html_[at_] == '/') {
        ++at_;
        continue;
      }
      if (!readAttribute(token)) return false;
    }
    // Copied because the token is moved into the list before the name is needed again.
    const std::string name = token.name;
    const bool raw = isRawText(name) && !token.selfClosing;
    tokens_.push_back(std::move(token));
    return !raw || readRawText(name);
  }

  // Reads a name and, if there is one, its value, with spaces allowed around the "=". An attribute
  // without a value gets an empty one. False means that the input ended before the value began or
  // before its closing quote.
  bool readAttribute(HtmlToken& token) {
    const std::size_t start = at_;
    while (at_ < html_.size() && !isSpace(html_[at_]) && html_[at_] != '=' && html_[at_] != '>' &&
           !rest().starts_with("/>")) {
      ++at_;
    }
    // A stray "=" where a name should be still moves the reading on.
    if (at_ == start) ++at_;
    std::string name = asciiLowered(html_.substr(start, at_ - start));
    skipSpaces();
    std::string value;
    if (at_ < html_.size() && html_[at_] == '=') {
      ++at_;
      skipSpaces();
      if (at_ >= html_.size()) return false;
      const char quote = html_[at_];
      if (quote == '"' || quote == '\'') {
        // Only the same quote ends the value, so it may hold ">", spaces and the other kind of
        // quote.
        const std::size_t end = html_.find(quote, at_ + 1);
        if (end == std::string_view::npos) return false;
        value = decoded(html_.substr(at_ + 1, end - at_ - 1));
        at_ = end + 1;
      } else {
        const std::size_t valueStart = at_;
        // A slash belongs to an unquoted value: "<a href=x/>" gives "x/", and the tag does not
        // count as self-closing.
        while (at_ < html_.size() && !isSpace(html_[at_]) && html_[at_] != '>')
          ++at_;
        value = decoded(html_.substr(valueStart, at_ - valueStart));
      }
    }
    token.attributes.emplace_back(std::move(name), std::move(value));
    return true;
  }

  // The content of a raw-text element, up to its closing tag; one left open runs to the end.
  bool readRawText(const std::string& name) {
    // readName() has lowered the name, as startsWithNoCase() requires of its prefix.
    const std::string closing = "</" + name;
    std::size_t end = at_;
    while (end < html_.size()) {
      end = html_.find("</", end);
      if (end == std::string_view::npos) break;
      const std::string_view after = html_.substr(end);
      // The character after the name is checked too, so that "</scripts>" does not close a script.
      if (startsWithNoCase(after, closing) &&
          (after.size() == closing.size() || isSpace(after[closing.size()]) ||
           after[closing.size()] == '>' || after[closing.size()] == '/')) {
        break;
      }
      // Steps past this "</", or the next search would find it again.
      end += 2;
    }
    if (end == std::string_view::npos) end = html_.size();
    const std::string_view content = html_.substr(at_, end - at_);
    if (!content.empty()) {
      HtmlToken text;
      // Entities are decoded in a title or a textarea, but scripts and styles keep their
      // characters as written.
      text.text = name == "script" || name == "style" ? std::string(content) : decoded(content);
      tokens_.push_back(std::move(text));
    }
    at_ = end;
    // An element left open yields no closing token; otherwise the reading point is on "</" and
    // readClose() takes the tag.
    return at_ >= html_.size() || readClose();
  }

  std::string_view html_;
  std::size_t at_ = 0;
  std::vector<HtmlToken> tokens_;
};

}  // namespace

// The reader stores names in lower case and keeps duplicates, so `wanted` must be in lower case
// and the first match wins. Null means that the attribute is absent, while one written without a
// value gives an empty string.
const std::string* HtmlToken::attribute(std::string_view wanted) const {
  for (const auto& [attributeName, value] : attributes) {
    if (attributeName == wanted) return &value;
  }
  return nullptr;
}

std::optional<std::vector<HtmlToken>> readHtml(std::string_view html) {
  return Reader(html).read();
}

}  // namespace rt
