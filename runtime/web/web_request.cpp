/*
 * Forwards to the transfer through a weak pointer, so a handle that outlives it does nothing.
 */
#include "runtime/web/web_request.h"

#include "runtime/web/transfer.h"

namespace rt {

void WebRequest::cancel() {
  if (const auto transfer = transfer_.lock()) transfer->cancel();
}

bool WebRequest::pending() const {
  const auto transfer = transfer_.lock();
  return transfer && transfer->owed();
}

}  // namespace rt
