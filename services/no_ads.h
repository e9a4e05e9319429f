#pragma once

#include "services/ad_extension.h"

namespace services {

// The network of a build without ads: not supported, so the game goes straight on.
class NoAds final : public AdExtension {
 public:
  bool isSupported() const override { return false; }
  void setListener(AdExtensionListener*) override {}
  void init(const std::string&, const std::string&) override {}
  void setChildDirected(bool) override {}
  bool loadInterstitial(const std::string&, bool, const std::string&) override { return false; }
  bool isInterstitialReady() const override { return false; }
  bool showPendingInterstitial() override { return false; }
  bool showBanner(BannerSize, BannerHorizontal, BannerVertical) override { return false; }
  void destroyBanner() override {}
  void refreshBanner() override {}
  bool setBannerVisibility(bool) override { return false; }
};

}  // namespace services
