/*
 * Builds addresses and form bodies from raw text, and trims addresses for the log. The public
 * encoders share appendEncoded(), so a query and a form escape names and values alike.
 */
#include "runtime/web/url.h"

namespace rt {
namespace {

bool unreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '.' || c == '_' || c == '~';
}

void appendEncoded(std::string& out, std::string_view text, bool keepSlash) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (const char ch : text) {
    // Unsigned, so bytes from 0x80 up index kHex within 0..15: a space becomes %20, and the two
    // UTF-8 bytes C3 A9 become %C3%A9.
    const auto c = static_cast<unsigned char>(ch);
    if (unreserved(c) || (keepSlash && c == '/')) {
      out += ch;
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0x0F];
    }
  }
}

void appendPairs(std::string& out, const WebFields& fields) {
  bool first = true;
  for (const auto& [name, value] : fields) {
    if (!first) out += '&';
    first = false;
    appendEncoded(out, name, false);
    out += '=';
    appendEncoded(out, value, false);
  }
}

}  // namespace

std::string percentEncode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  appendEncoded(out, text, false);
  return out;
}

std::string buildUrl(std::string_view base, std::string_view route, const WebFields& query) {
  std::string url(base);
  appendEncoded(url, route, true);
  if (query.empty()) return url;
  // Only the base is searched, since a '?' in the route was written as %3F.
  url += base.find('?') == std::string_view::npos ? '?' : '&';
  appendPairs(url, query);
  return url;
}

std::string formEncode(const WebFields& fields) {
  std::string body;
  appendPairs(body, fields);
  return body;
}

std::string addressForLog(std::string_view url) {
  // Without '?' or '#' the position is npos, and substr keeps the whole address.
  std::string shown(url.substr(0, url.find_first_of("?#")));
  for (char& c : shown) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
  }
  return shown;
}

}  // namespace rt
