#include "runtime/web/address_check.h"

#include <curl/curl.h>

#include <memory>

namespace rt {
namespace {

struct UrlFree {
  void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
struct TextFree {
  void operator()(char* text) const { curl_free(text); }
};

// One piece of the parsed address (its scheme, its host), or none when it lacks it.
std::unique_ptr<char, TextFree> part(CURLU* url, CURLUPart which) {
  char* text = nullptr;
  if (curl_url_get(url, which, &text, 0) != CURLUE_OK) return nullptr;
  return std::unique_ptr<char, TextFree>(text);
}

// The scheme as RFC 3986 writes it (a letter, then letters, digits, '+', '-', '.'), lowercased;
// none when the address does not begin with one.
std::optional<std::string> schemeOf(std::string_view url) {
  const auto colon = url.find(':');
  if (colon == 0 || colon == std::string_view::npos) return std::nullopt;
  std::string scheme;
  for (const char c : url.substr(0, colon)) {
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    const bool other = (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
    if (!letter && (scheme.empty() || !other)) return std::nullopt;
    scheme += letter ? static_cast<char>(c | 0x20) : c;
  }
  return scheme;
}

}  // namespace

std::optional<std::string> addressProblem(std::string_view url) {
  const std::string text(url);
  // A NUL inside would cut the address short where libcurl reads it.
  if (text.empty() || text.find('\0') != std::string::npos) return "malformed address";
  const auto scheme = schemeOf(text);
  if (!scheme) return "malformed address";
  if (*scheme != "http" && *scheme != "https") return "unsupported address";
  // libcurl's own parser, so what passes here is what it will fetch.
  std::unique_ptr<CURLU, UrlFree> parsed(curl_url());
  if (!parsed) return "web unavailable";
  if (curl_url_set(parsed.get(), CURLUPART_URL, text.c_str(), 0) != CURLUE_OK) {
    return "malformed address";
  }
  const auto host = part(parsed.get(), CURLUPART_HOST);
  if (!host || *host.get() == '\0') return "malformed address";
  return std::nullopt;
}

}  // namespace rt
