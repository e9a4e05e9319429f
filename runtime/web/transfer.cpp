/*
 * Carries one request through curl and hands its result to the callback. start() configures an
 * easy handle and joins the multi; while the multi is driven, collect() gathers the body, and
 * finish() turns curl's code and the HTTP status into the result. fail() reaches the same ready
 * state without the network, and deliver() then logs and calls back. state_ guards the order:
 * finish() acts only on a running transfer and deliver() only on a ready one, so late or repeated
 * calls do nothing.
 */
#include "runtime/web/transfer.h"

#include <algorithm>
#include <utility>

#include "runtime/debug_log.h"
#include "runtime/web/failure_reason.h"
#include "runtime/web/url.h"

namespace rt {

Transfer::Transfer(std::string method, std::string_view url, Done done)
    : method_(std::move(method)), logAddress_(addressForLog(url)), done_(std::move(done)) {}

Transfer::~Transfer() {
  leaveMulti();
}

void Transfer::start(CURLM* multi, std::string_view url, const WebSettings& settings,
                     std::optional<std::string> postBody) {
  maxAnswerBytes_ = settings.maxAnswerBytes;
  const bool post = postBody.has_value();
  if (post) postBody_ = std::move(*postBody);
  easy_.reset(curl_easy_init());
  // A null multi means the client has no transfer loop, so the request fails here like one that
  // could not be configured.
  if (!multi || !easy_ || !configure(url, settings, post)) return fail("web unavailable");
  if (curl_multi_add_handle(multi, easy_.get()) != CURLM_OK) return fail("web unavailable");
  // Set only after a successful join, so leaveMulti() does not remove a handle that was never
  // added.
  multi_ = multi;
  state_ = State::running;
}

bool Transfer::configure(std::string_view url, const WebSettings& settings, bool post) {
  CURL* easy = easy_.get();
  // "Expect:" keeps curl from waiting on a server that never answers 100-continue.
  headers_.reset(curl_slist_append(nullptr, "Expect:"));
  if (!headers_) return false;
  // Appending to a list that has an entry returns the same head, so headers_ stays the owner; null
  // means the append failed.
  if (post &&
      !curl_slist_append(headers_.get(), "Content-Type: application/x-www-form-urlencoded")) {
    return false;
  }
  // The view need not end in a NUL, so it is copied; curl keeps its own copy of the URL.
  const std::string address(url);
  bool ok = curl_easy_setopt(easy, CURLOPT_URL, address.c_str()) == CURLE_OK;
  ok = ok && curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https") == CURLE_OK;
  ok = ok && curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https") == CURLE_OK;
  ok = ok && curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L) == CURLE_OK;
  // curl reads -1 as no limit, so a negative setting is raised to 0, which follows none.
  ok = ok &&
       curl_easy_setopt(easy, CURLOPT_MAXREDIRS, std::max(settings.maxRedirects, 0L)) == CURLE_OK;
  ok = ok && curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS,
                              std::max(settings.connectTimeoutMs, 1L)) == CURLE_OK;
  // 0 would mean no time limit to curl; anything below 1 becomes 1 ms.
  ok = ok && curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, std::max(settings.totalTimeoutMs, 1L)) ==
                 CURLE_OK;
  // A declared length over the cap fails before a byte is read; an undeclared one is cut
  // by collect().
  ok = ok && curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE,
                              static_cast<curl_off_t>(settings.maxAnswerBytes)) == CURLE_OK;
  ok = ok && curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "") == CURLE_OK;
  ok = ok && curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L) == CURLE_OK;
  ok = ok && curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers_.get()) == CURLE_OK;
  ok = ok && curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::collect) == CURLE_OK;
  // curl keeps the bare pointer, here and for CURLOPT_PRIVATE, so this object must stay at its
  // address while the handle lives.
  ok = ok && curl_easy_setopt(easy, CURLOPT_WRITEDATA, this) == CURLE_OK;
  ok = ok && curl_easy_setopt(easy, CURLOPT_PRIVATE, this) == CURLE_OK;
  if (!settings.userAgent.empty()) {
    ok = ok && curl_easy_setopt(easy, CURLOPT_USERAGENT, settings.userAgent.c_str()) == CURLE_OK;
  }
  if (post) {
    // The body stays in postBody_ while curl reads it, so it is not copied again.
    ok = ok && curl_easy_setopt(easy, CURLOPT_POST, 1L) == CURLE_OK;
    // With the size given, curl does not measure the body up to its first NUL.
    ok = ok && curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                                static_cast<curl_off_t>(postBody_.size())) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_POSTFIELDS, postBody_.c_str()) == CURLE_OK;
  }
  return ok;
}

std::size_t Transfer::collect(char* data, std::size_t size, std::size_t count, void* self) {
  auto& transfer = *static_cast<Transfer*>(self);
  const std::size_t bytes = size * count;
  std::string& body = transfer.result_.body;
  // The body never grows past the cap, so the subtraction cannot wrap. With a cap of 4194304 and
  // 4194000 bytes held, a chunk of 304 fits and one of 305 fails.
  if (bytes > transfer.maxAnswerBytes_ - body.size()) {
    // Fewer bytes taken than given stops curl at once.
    transfer.overflowed_ = true;
    return 0;
  }
  body.append(data, bytes);
  return bytes;
}

void Transfer::fail(std::string reason) {
  leaveMulti();
  easy_.reset();
  headers_.reset();
  result_ = WebResult{.failure = std::move(reason)};
  state_ = State::ready;
}

void Transfer::finish(CURLcode code) {
  if (state_ != State::running) return;
  long status = 0;
  long osErrno = 0;
  long redirects = 0;
  // The handle is freed below, so everything needed from it is read first.
  curl_easy_getinfo(easy_.get(), CURLINFO_RESPONSE_CODE, &status);
  curl_easy_getinfo(easy_.get(), CURLINFO_OS_ERRNO, &osErrno);
  curl_easy_getinfo(easy_.get(), CURLINFO_REDIRECT_COUNT, &redirects);
  leaveMulti();
  easy_.reset();
  headers_.reset();
  std::string().swap(postBody_);
  result_.status = static_cast<int>(status);
  // The order decides the reason: a cut reaches curl as a write error, so it is named first, and a
  // 404 whose body times out is "timed out", not "HTTP 404".
  if (overflowed_) {
    result_.failure = answerTooLarge(maxAnswerBytes_);
  } else if (code != CURLE_OK) {
    result_.failure = failureReason(code, osErrno, maxAnswerBytes_, redirects > 0);
  } else if (status >= 400) {
    result_.failure = "HTTP " + std::to_string(status);
  }
  // Only a server's own error page is worth keeping; a cut answer is not.
  if (!result_.ok() && code != CURLE_OK) std::string().swap(result_.body);
  state_ = State::ready;
}

void Transfer::cancel() {
  if (!owed()) return;
  leaveMulti();
  easy_.reset();
  headers_.reset();
  done_ = nullptr;
  state_ = State::cancelled;
}

void Transfer::deliver() {
  if (state_ != State::ready) return;
  // Set before the callback runs, so a cancel() from inside it finds nothing owed.
  state_ = State::delivered;
  if (!result_.ok()) {
    debugLog("[runtime] web: " + method_ + " " + logAddress_ + " failed: " + result_.failure);
  }
  Done done = std::move(done_);
  done_ = nullptr;
  if (done) {
    runGuarded("web: callback of " + method_ + " " + logAddress_,
               [&] { done(std::move(result_)); });
  }
}

Transfer* Transfer::of(CURL* easy) {
  char* self = nullptr;
  curl_easy_getinfo(easy, CURLINFO_PRIVATE, &self);
  return reinterpret_cast<Transfer*>(self);
}

// Needs easy_ still alive, so callers run it before easy_.reset(); a second call does nothing.
void Transfer::leaveMulti() {
  if (multi_ && easy_) curl_multi_remove_handle(multi_, easy_.get());
  multi_ = nullptr;
}

}  // namespace rt
