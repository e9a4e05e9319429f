#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rt {

// One piece of an HTML source: a run of text, an opening tag or a closing tag.
struct HtmlToken {
  enum class Kind { Text, Open, Close };
  Kind kind = Kind::Text;
  // The element's name in lower case (Open, Close).
  std::string name;
  // The characters of a Text, with entities resolved and whitespace as in the source.
  std::string text;
  // An opening tag's attributes in source order: lower-case names, values with entities resolved.
  std::vector<std::pair<std::string, std::string>> attributes;
  // Whether an opening tag ends with "/>".
  bool selfClosing = false;

  // The value of the attribute `name`, or null.
  const std::string* attribute(std::string_view name) const;
};

// Splits HTML (valid UTF-8) into tokens, as a browser reads it: comments, <!DOCTYPE> and <?...?>
// are dropped; a "<" that starts no tag is text; an unknown entity stays as written; the
// content of script, style, title and textarea is one Text, never tags. Nothing when a tag, a
// comment or an attribute's quote never ends: the source cannot be understood.
std::optional<std::vector<HtmlToken>> readHtml(std::string_view html);

}  // namespace rt
