#pragma once

#include <curl/curl.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/web/web_result.h"
#include "runtime/web/web_settings.h"

namespace rt {

// One request from its start to its single callback: the curl easy handle, the answer kept up
// to the size cap, and the game's callback waiting for it. Only the client's loop calls into
// it, on the game thread.
class Transfer {
 public:
  using Done = std::function<void(WebResult)>;

  // `method` ("GET", "POST") and the address serve the log line of a failure.
  Transfer(std::string method, std::string_view url, Done done);
  ~Transfer();
  Transfer(const Transfer&) = delete;
  Transfer& operator=(const Transfer&) = delete;

  // Sets up the request (a POST when `postBody` is given) and joins `multi`; on failure the
  // result is ready at once.
  void start(CURLM* multi, std::string_view url, const WebSettings& settings,
             std::optional<std::string> postBody);
  // Ends without touching the network; the result is ready at once.
  void fail(std::string reason);
  // Called when curl reports it done with `code`: leaves the multi and keeps the result.
  void finish(CURLcode code);
  // From now on it never calls back; leaves the multi at once.
  void cancel();

  // Whether it is running on the network.
  bool running() const { return state_ == State::running; }
  // Whether its result waits for delivery.
  bool ready() const { return state_ == State::ready; }
  // Whether it still owes a callback.
  bool owed() const { return running() || ready(); }

  // Logs a failure and calls back once (an exception from the callback is logged); nothing
  // when cancelled or delivered already.
  void deliver();

  // The transfer that owns `easy`.
  static Transfer* of(CURL* easy);

 private:
  enum class State { created, running, ready, cancelled, delivered };

  struct EasyFree {
    void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
  };
  struct ListFree {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
  };

  static std::size_t collect(char* data, std::size_t size, std::size_t count, void* self);
  bool configure(std::string_view url, const WebSettings& settings, bool post);
  void leaveMulti();

  std::string method_;
  std::string logAddress_;
  Done done_;
  State state_ = State::created;
  std::string postBody_;  // curl reads it in place while the request runs
  std::unique_ptr<CURL, EasyFree> easy_;
  std::unique_ptr<curl_slist, ListFree> headers_;
  CURLM* multi_ = nullptr;  // while joined
  std::size_t maxAnswerBytes_ = 0;
  bool overflowed_ = false;
  WebResult result_;
};

}  // namespace rt
