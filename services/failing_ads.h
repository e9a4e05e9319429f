#pragma once

#include <memory>
#include <string>

#include "runtime/clock.h"
#include "services/ad_extension.h"

namespace services {

// A network that answers every load, after `delay` on the game's clock, with "no ad" for
// `reason`: what a device offline or without a fill sees. It has no banner.
class FailingAds final : public AdExtension {
 public:
  explicit FailingAds(rt::Clock& clock, std::string reason = "No fill",
                      rt::Duration delay = std::chrono::milliseconds(500));

  bool isSupported() const override { return true; }
  void setListener(AdExtensionListener* listener) override { listener_ = listener; }
  void init(const std::string&, const std::string&) override {}
  void setChildDirected(bool) override {}
  // Accepted; its failure arrives later.
  bool loadInterstitial(const std::string& androidId, bool autoDisplay,
                        const std::string& iosId) override;
  bool isInterstitialReady() const override { return false; }
  bool showPendingInterstitial() override { return false; }
  bool showBanner(BannerSize, BannerHorizontal, BannerVertical) override { return false; }
  void destroyBanner() override {}
  void refreshBanner() override {}
  bool setBannerVisibility(bool) override { return false; }

  // Loads asked for so far.
  int loads() const { return loads_; }

 private:
  rt::Clock& clock_;
  std::string reason_;
  rt::Duration delay_;
  AdExtensionListener* listener_ = nullptr;
  int loads_ = 0;
  std::shared_ptr<FailingAds*> self_ = std::make_shared<FailingAds*>(this);
};

}  // namespace services
