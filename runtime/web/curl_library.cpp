#include "runtime/web/curl_library.h"

#include <curl/curl.h>

#include <string>

#include "runtime/debug_log.h"

namespace rt {
namespace {

// curl_global_init is the one piece of process state libcurl asks for; a function-local
// guard makes it once, and a client made before it outlives nothing it undoes.
class CurlLibrary {
 public:
  CurlLibrary() : code_(curl_global_init(CURL_GLOBAL_DEFAULT)) {
    if (code_ != CURLE_OK) {
      debugLog(std::string("[runtime] web: libcurl could not start: ") + curl_easy_strerror(code_));
    }
  }
  ~CurlLibrary() {
    if (code_ == CURLE_OK) curl_global_cleanup();
  }
  CurlLibrary(const CurlLibrary&) = delete;
  CurlLibrary& operator=(const CurlLibrary&) = delete;

  bool ready() const { return code_ == CURLE_OK; }

 private:
  CURLcode code_;
};

}  // namespace

bool curlReady() {
  static const CurlLibrary library;
  return library.ready();
}

}  // namespace rt
