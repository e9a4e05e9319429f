#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace rt {

// How one element of rich text looks; what a style leaves unset comes from around it.
struct TextStyle {
  std::optional<std::uint32_t> color;  // 0xRRGGBB
  std::optional<double> size;          // pixels
  std::optional<bool> bold;
  std::optional<bool> italic;
  std::optional<bool> underline;
  bool operator==(const TextStyle&) const = default;
};

// Styles by element name ("a", "p", ...), for a text field's rich text.
class StyleSheet {
 public:
  void setStyle(const std::string& element, TextStyle style) { styles_[element] = style; }
  // The style of `element`, or null.
  const TextStyle* style(const std::string& element) const {
    const auto found = styles_.find(element);
    return found == styles_.end() ? nullptr : &found->second;
  }
  bool empty() const { return styles_.empty(); }

 private:
  std::map<std::string, TextStyle> styles_;
};

}  // namespace rt
