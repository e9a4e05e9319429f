#pragma once

#include <cstddef>
#include <string>

namespace rt {

// The bounds every request of a client keeps, so that a slow or hostile server can neither
// hold the game nor fill its memory. Tests use small ones.
struct WebSettings {
  // Longest wait for the connection, in milliseconds (default 10 s).
  long connectTimeoutMs = 10'000;
  // Longest time for the whole request, answer included, in milliseconds (default 30 s).
  long totalTimeoutMs = 30'000;
  // Largest answer body kept; one byte more and the request fails (default 4 MiB).
  std::size_t maxAnswerBytes = 4 * 1024 * 1024;
  // Redirects followed, to http or https only; one more and the request fails (default 5).
  long maxRedirects = 5;
  // Sent as User-Agent; empty sends none (default "Brisolde").
  std::string userAgent = "Brisolde";
};

}  // namespace rt
