#include "localization/case_modes.h"

#include <glib.h>

#include <functional>

namespace localization {

namespace {

using CodePointMap = std::function<gunichar(gunichar)>;

// `text` with each code point passed through `map`; bytes that are no UTF-8 stay as they are.
std::string mapped(std::string_view text, const CodePointMap& map) {
  std::string result;
  result.reserve(text.size());
  const char* at = text.data();
  const char* end = text.data() + text.size();
  while (at < end) {
    const gunichar c = g_utf8_get_char_validated(at, end - at);
    if (c == static_cast<gunichar>(-1) || c == static_cast<gunichar>(-2)) {
      result += *at++;
      continue;
    }
    char bytes[6];
    result.append(bytes, g_unichar_to_utf8(map(c), bytes));
    at = g_utf8_next_char(at);
  }
  return result;
}

bool isWhitespace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

bool isAsciiLower(char c) {
  return c >= 'a' && c <= 'z';
}

// Raises the letters a to z that begin the text or follow whitespace; only the first when
// `onlyFirst`.
std::string raiseAsciiWordStarts(std::string text, bool onlyFirst) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (!isAsciiLower(text[i]) || (i > 0 && !isWhitespace(text[i - 1]))) continue;
    text[i] = static_cast<char>(text[i] - 'a' + 'A');
    if (onlyFirst) break;
  }
  return text;
}

// Whether the first letter of the text's first word is a capital already, in any script.
bool firstWordIsCapitalised(std::string_view text) {
  const char* at = text.data();
  const char* end = text.data() + text.size();
  bool inWord = false;
  while (at < end) {
    const gunichar c = g_utf8_get_char_validated(at, end - at);
    if (c == static_cast<gunichar>(-1) || c == static_cast<gunichar>(-2)) return false;
    if (g_unichar_isspace(c)) {
      if (inWord) return false;
    } else {
      inWord = true;
      if (g_unichar_isalpha(c)) return g_unichar_isupper(c) || g_unichar_istitle(c);
    }
    at = g_utf8_next_char(at);
  }
  return false;
}

// Raises, in any script, the characters that begin the text or follow a space and are no
// space themselves; only the first when `onlyFirst`.
std::string raiseWordStarts(std::string_view text, bool onlyFirst) {
  std::string result;
  bool afterSpace = true;  // the text is read as if a space stood before it
  bool raised = false;
  const char* at = text.data();
  const char* end = text.data() + text.size();
  while (at < end) {
    const char* next = g_utf8_find_next_char(at, end);
    if (!next) next = end;
    const std::string_view character(at, static_cast<std::size_t>(next - at));
    const bool space = character == " ";
    if (afterSpace && !space && !(onlyFirst && raised)) {
      result += upperCased(character);
      raised = true;
    } else {
      result += character;
    }
    afterSpace = space;
    at = next;
  }
  return result;
}

}  // namespace

std::string upperCased(std::string_view text) {
  return mapped(text, g_unichar_toupper);
}

std::string lowerCased(std::string_view text) {
  return mapped(text, g_unichar_tolower);
}

std::string gameCase(std::string_view text, std::string_view mode) {
  if (mode == CASE_UP) return upperCased(text);
  if (mode == CASE_LOW) return lowerCased(text);
  // A text that begins with a capital has its first word capitalised: no later word is raised.
  if (mode == CASE_UP_FIRST)
    return firstWordIsCapitalised(text) ? std::string(text)
                                        : raiseAsciiWordStarts(std::string(text), true);
  if (mode == CASE_UP_FIRST_ALL) return raiseAsciiWordStarts(std::string(text), false);
  return std::string(text);
}

std::string crosspromoCase(std::string_view text, std::string_view mode) {
  if (mode == CASE_UP) return upperCased(text);
  if (mode == CASE_LOW) return lowerCased(text);
  if (mode == CASE_UP_FIRST) return raiseWordStarts(text, true);
  if (mode == CASE_UP_FIRST_ALL) return raiseWordStarts(text, false);
  return std::string(text);
}

}  // namespace localization
