/*
 * Runs the requests of one client on a single curl multi handle, driven by poll(). start() puts a
 * transfer in running_, or in ready_ if it failed at once; collectFinished() lets curl work and
 * moves the ended ones to ready_, from where poll() delivers them. The lists own the transfers,
 * while the caller's handle only refers to one. A cancelled transfer stays in its list until a
 * later poll() drops it.
 */
#include "runtime/web/web_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <utility>

#include "runtime/debug_log.h"
#include "runtime/web/address_check.h"
#include "runtime/web/curl_library.h"
#include "runtime/web/transfer.h"

namespace rt {

void WebClient::MultiFree::operator()(void* multi) const {
  curl_multi_cleanup(multi);
}

WebClient::WebClient(WebSettings settings) : settings_(std::move(settings)) {
  // With multi_ left empty the client still works: Transfer::start() gets a null multi and each
  // request with a fetchable address ends in "web unavailable".
  if (!curlReady()) return;
  multi_.reset(curl_multi_init());
  if (!multi_) debugLog("[runtime] web: libcurl could not make its transfer loop");
}

WebClient::~WebClient() {
  // Transfers leave the multi before it is cleaned up.
  ready_.clear();
  running_.clear();
}

WebRequest WebClient::get(std::string_view url, TextDone onDone) {
  return start("GET", url, std::nullopt, std::move(onDone));
}

WebRequest WebClient::post(std::string_view url, const WebFields& fields, TextDone onDone) {
  return start("POST", url, formEncode(fields), std::move(onDone));
}

WebRequest WebClient::getBytes(std::string_view url, BytesDone onDone) {
  TextDone asText;
  // An empty callback stays empty; wrapped in a lambda it would look callable and then throw when
  // called.
  if (onDone) {
    asText = [onDone = std::move(onDone)](WebResult text) {
      onDone(WebBytesResult{.status = text.status,
                            .body = std::vector<std::uint8_t>(text.body.begin(), text.body.end()),
                            .failure = std::move(text.failure)});
    };
  }
  return start("GET", url, std::nullopt, std::move(asText));
}

WebRequest WebClient::start(std::string method, std::string_view url,
                            std::optional<std::string> postBody, TextDone done) {
  auto transfer = std::make_shared<Transfer>(std::move(method), url, std::move(done));
  if (const auto problem = addressProblem(url)) {
    transfer->fail(*problem);
  } else {
    transfer->start(static_cast<CURLM*>(multi_.get()), url, settings_, std::move(postBody));
  }
  // Even a request refused at once calls back from poll(), never from inside this call.
  (transfer->running() ? running_ : ready_).push_back(transfer);
  return WebRequest(transfer);
}

std::size_t WebClient::poll() {
  if (delivering_) return 0;
  collectFinished();
  // Comes after collectFinished(), which has copied the ended ones to ready_; cancelled ones lose
  // their last owner here.
  std::erase_if(running_, [](const auto& transfer) { return !transfer->running(); });
  std::vector<std::shared_ptr<Transfer>> batch;
  // Callbacks may add to ready_ through start(); swapping it out first keeps this loop's vector
  // unchanged and leaves the new ones for a later poll().
  batch.swap(ready_);
  delivering_ = true;
  std::size_t delivered = 0;
  for (const auto& transfer : batch) {
    // A callback earlier in the batch may have cancelled this one.
    if (!transfer->ready()) continue;
    transfer->deliver();
    ++delivered;
  }
  delivering_ = false;
  return delivered;
}

void WebClient::collectFinished() {
  CURLM* multi = static_cast<CURLM*>(multi_.get());
  if (!multi) return;
  int stillRunning = 0;
  const CURLMcode performed = curl_multi_perform(multi, &stillRunning);
  if (performed != CURLM_OK) {
    debugLog(std::string("[runtime] web: transfers stalled: ") + curl_multi_strerror(performed));
  }
  int left = 0;
  while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
    if (message->msg != CURLMSG_DONE) continue;
    // The message is gone once its handle leaves the multi.
    CURL* easy = message->easy_handle;
    const CURLcode result = message->data.result;
    // Used only for comparison until it is found in running_, which proves that the object is
    // still owned.
    Transfer* finished = Transfer::of(easy);
    const auto found = std::find_if(running_.begin(), running_.end(), [&](const auto& transfer) {
      return transfer.get() == finished;
    });
    if (found == running_.end()) {
      curl_multi_remove_handle(multi, easy);
      continue;
    }
    finished->finish(result);
    // It stays in running_ as well for now, since erasing would invalidate nothing useful to keep;
    // poll() removes it right after.
    ready_.push_back(*found);
  }
}

void WebClient::wait(int maxMs) {
  const auto moving = [](const auto& transfer) { return transfer->running(); };
  // Cancelled transfers may still sit in running_, so the list being non-empty is not enough
  // reason to block.
  if (!multi_ || !ready_.empty() || std::none_of(running_.begin(), running_.end(), moving)) return;
  // Only waits for activity; the data is moved by the next poll(). A negative time counts as 0.
  curl_multi_poll(static_cast<CURLM*>(multi_.get()), nullptr, 0, std::max(maxMs, 0), nullptr);
}

std::size_t WebClient::pending() const {
  // Counted by state and not by list size, as cancelled entries linger until a later poll().
  const auto owed = [](const auto& transfer) { return transfer->owed(); };
  return static_cast<std::size_t>(std::count_if(running_.begin(), running_.end(), owed) +
                                  std::count_if(ready_.begin(), ready_.end(), owed));
}

}  // namespace rt
