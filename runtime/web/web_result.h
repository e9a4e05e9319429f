#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace rt {

// How one request ended: its answer, or why there is none.
template <class Body>
struct WebAnswer {
  // The HTTP status of the last answer; 0 when no answer came (refused, timed out, ...).
  int status = 0;
  // The answer's body; kept for an HTTP error (the server's own message), empty for other
  // failures.
  Body body;
  // Empty on success; else short and plain: "refused", "timed out", "HTTP 404", "answer over
  // 4194304 bytes", "could not resolve host", "unsupported address", ...
  std::string failure;

  bool ok() const { return failure.empty(); }
};

// A text answer (JSON, HTML).
using WebResult = WebAnswer<std::string>;
// A binary answer (an icon image), byte for byte.
using WebBytesResult = WebAnswer<std::vector<std::uint8_t>>;

}  // namespace rt
