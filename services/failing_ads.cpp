/*
 * Counts and accepts each load, then reports it to the listener as failed from a later clock
 * callback.
 */
#include "services/failing_ads.h"

namespace services {

FailingAds::FailingAds(rt::Clock& clock, std::string reason, rt::Duration delay)
    : clock_(clock), reason_(std::move(reason)), delay_(delay) {}

bool FailingAds::loadInterstitial(const std::string&, bool, const std::string&) {
  ++loads_;
  // A callback that outlives this object finds the pointer expired and reports nothing.
  const std::weak_ptr<FailingAds*> self = self_;
  clock_.setTimeout(delay_, [self] {
    if (const auto ads = self.lock(); ads && (*ads)->listener_)
      (*ads)->listener_->failedToReceiveAd((*ads)->reason_);
  });
  return true;
}

}  // namespace services
