#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/web/url.h"
#include "runtime/web/web_request.h"
#include "runtime/web/web_result.h"
#include "runtime/web/web_settings.h"

namespace rt {

// The game's way to the network: GET and form POST requests with text answers, and downloads
// of bytes (images). Requests run while the game loop calls poll(); nothing
// runs on another thread of ours, and every callback comes on the game thread from inside
// poll(), exactly once (unless cancelled), success or failure. Only http and https addresses
// are fetched, with certificate and host checks on. Every failure is also logged as
// "[runtime] web: GET ADDRESS failed: REASON", the address without its query.
class WebClient {
 public:
  using TextDone = std::function<void(WebResult)>;
  using BytesDone = std::function<void(WebBytesResult)>;

  explicit WebClient(WebSettings settings = {});
  // Requests still running are dropped without calling back. Never from inside its own
  // callback.
  ~WebClient();
  WebClient(const WebClient&) = delete;
  WebClient& operator=(const WebClient&) = delete;

  // GETs `url` for a text answer. An empty `onDone` fetches and forgets.
  WebRequest get(std::string_view url, TextDone onDone);
  // POSTs `fields` form-encoded (application/x-www-form-urlencoded) to `url`.
  WebRequest post(std::string_view url, const WebFields& fields, TextDone onDone);
  // GETs `url` for a binary answer (an image), byte for byte.
  WebRequest getBytes(std::string_view url, BytesDone onDone);

  // The game loop's call, once per iteration; never blocks. Moves the requests on and calls
  // back every one that has ended; returns how many did. Callbacks may start or cancel
  // requests; one started from a callback calls back in a later poll(). Does nothing when
  // called from inside a callback.
  std::size_t poll();
  // Blocks up to `maxMs` milliseconds until some request moves (for headless runs and tests
  // with nothing else to do); returns at once when nothing is pending or an answer waits for
  // poll().
  void wait(int maxMs);
  // How many requests still owe their callback.
  std::size_t pending() const;

  const WebSettings& settings() const { return settings_; }

 private:
  struct MultiFree {
    void operator()(void* multi) const;
  };

  WebRequest start(std::string method, std::string_view url, std::optional<std::string> postBody,
                   std::function<void(WebResult)> done);
  void collectFinished();

  WebSettings settings_;
  std::unique_ptr<void, MultiFree> multi_;  // curl's CURLM, declared first so it goes last
  std::vector<std::shared_ptr<Transfer>> running_;
  std::vector<std::shared_ptr<Transfer>> ready_;  // in the order they ended
  bool delivering_ = false;
};

}  // namespace rt
