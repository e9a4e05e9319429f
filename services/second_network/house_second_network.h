#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/clock.h"
#include "runtime/device/url_opener.h"
#include "runtime/stage.h"
#include "services/second_network/house_card.h"
#include "services/second_network/second_network.h"

namespace services {

// How long the house network takes, on the game's clock.
struct HouseTimes {
  rt::Duration startUp = std::chrono::milliseconds(1500);  // from start to "initialized"
  rt::Duration caching = std::chrono::seconds(1);          // to cache a card or more-apps
  rt::Duration closeCountdown = std::chrono::seconds(2);   // until the close button works
};

// Where a tap on the house card leads: Brisolde's own store page.
inline constexpr std::string_view kBrisoldeStoreUrl = "market://details?id=com.kalvoran.brisolde";

// A second network served by the game itself: its interstitial is Brisolde's own card, drawn
// over the whole stage. It starts only with ids of the network's form; with any other it logs
// and never initialises. Every answer comes later on the clock, never inside the call that
// asked. The clock, the stage and the opener must outlive it.
class HouseSecondNetwork final : public SecondNetwork {
 public:
  HouseSecondNetwork(rt::Clock& clock, rt::Stage& stage, rt::UrlOpener& opener,
                     HouseTimes times = {}, std::string storeUrl = std::string(kBrisoldeStoreUrl));
  ~HouseSecondNetwork() override;

  void start(std::string_view appId, std::string_view appSignature) override;
  bool initialized() const override { return initialized_; }
  void cacheInterstitial() override;
  bool hasInterstitial() const override { return interstitialCached_; }
  void setAutoCache(bool on) override { autoCache_ = on; }
  void showInterstitial() override;
  void cacheMoreApps() override;
  bool hasMoreApps() const override { return moreAppsCached_; }

  // The ids of the first start, well formed or not; empty before it.
  const std::string& appId() const { return appId_; }
  const std::string& appSignature() const { return appSignature_; }
  bool autoCache() const { return autoCache_; }
  // The card on the stage, or null while none is shown.
  std::shared_ptr<HouseCard> shownCard() const { return card_; }
  // Whether the shown card's close button works yet.
  bool closeLive() const { return card_ && closeLive_; }

 private:
  // Sends `type` on the next tick of the clock.
  void sendLater(std::string_view type);
  void send(std::string_view type);
  void tickCountdown();
  void close();
  void tapped();

  rt::Clock& clock_;
  rt::Stage& stage_;
  rt::UrlOpener& opener_;
  HouseTimes times_;
  std::string storeUrl_;
  std::string appId_;
  std::string appSignature_;
  bool started_ = false;
  bool initialized_ = false;
  bool autoCache_ = false;
  bool interstitialCached_ = false;
  bool moreAppsCached_ = false;
  rt::TimerHandle startUp_;
  rt::TimerHandle interstitialCaching_;
  rt::TimerHandle moreAppsCaching_;
  std::shared_ptr<HouseCard> card_;
  bool closeLive_ = false;
  rt::TimePoint liveAt_{0};
  rt::TimerHandle countdown_;
  std::vector<rt::TimerHandle> pending_;  // events on their way
};

}  // namespace services
