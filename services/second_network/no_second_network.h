#pragma once

#include "services/second_network/second_network.h"

namespace services {

// The network of a device without one (the desktop): it never initialises and sends nothing,
// so whatever waits for it asks it for nothing.
class NoSecondNetwork final : public SecondNetwork {
 public:
  // Logs once that there is no second network here.
  void start(std::string_view appId, std::string_view appSignature) override;
  bool initialized() const override { return false; }
  void cacheInterstitial() override {}
  bool hasInterstitial() const override { return false; }
  void setAutoCache(bool) override {}
  void showInterstitial() override {}
  void cacheMoreApps() override {}
  bool hasMoreApps() const override { return false; }

 private:
  bool logged_ = false;
};

}  // namespace services
