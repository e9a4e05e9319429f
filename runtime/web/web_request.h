#pragma once

#include <memory>

namespace rt {

class Transfer;

// A handle on one request, to cancel it. Copies share the request; letting the handle go does
// not cancel, so a request may be fire-and-forget.
class WebRequest {
 public:
  // Refers to no request.
  WebRequest() = default;

  // The request never calls back, and its connection is dropped. Nothing when it has called
  // back already, was cancelled, or its client is gone.
  void cancel();
  // Whether it still owes its callback.
  bool pending() const;

 private:
  friend class WebClient;
  explicit WebRequest(std::weak_ptr<Transfer> transfer) : transfer_(std::move(transfer)) {}

  std::weak_ptr<Transfer> transfer_;
};

}  // namespace rt
