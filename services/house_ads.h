#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "runtime/art_expectation.h"
#include "runtime/clip.h"
#include "runtime/clock.h"
#include "runtime/device/url_opener.h"
#include "runtime/image.h"
#include "runtime/library.h"
#include "runtime/stage.h"
#include "services/ad_extension.h"

namespace services {

// One of the maker's games, as the house ad shows it.
struct HouseGame {
  std::string title;
  std::shared_ptr<const rt::Image> icon;  // null: the card shows no icon
  std::string storeUrl;
};

struct HouseAdsDevice {
  rt::Stage& stage;
  rt::Clock& clock;
  const rt::Library& art;
  rt::UrlOpener& opener;
};

struct HouseAdsSettings {
  std::optional<HouseGame> game;  // none: the built-in Brisolde card
  // Asked at each showing when `game` is none: one of the maker's games to show (the
  // cross-promotion cache's); none: the built-in card.
  std::function<std::optional<HouseGame>()> pickGame;
  std::string houseStoreUrl;  // where a tap on the Brisolde card leads
  rt::Duration loadTime = std::chrono::seconds(1);
  rt::Duration closeDelay = std::chrono::seconds(2);  // whole seconds, counted down on the button
};

// The maker's own interstitials: a panel over the whole stage with one game's card and a big
// close button at the top right that counts down before it works. A tap on the card opens the
// game's store page and counts as leaving the app. It has no banner.
class HouseAds final : public AdExtension {
 public:
  static constexpr std::string_view panelSymbol = "HouseAdPanel";

  HouseAds(HouseAdsDevice device, HouseAdsSettings settings);
  ~HouseAds() override;

  // What the panel needs of the art.
  static std::vector<rt::ArtExpectation> artExpectations();

  bool isSupported() const override { return true; }
  void setListener(AdExtensionListener* listener) override { listener_ = listener; }
  void init(const std::string& androidBannerId, const std::string& iosBannerId) override;
  void setChildDirected(bool childDirected) override { childDirected_ = childDirected; }
  // Ready after the load time; with `autoDisplay` shown then.
  bool loadInterstitial(const std::string& androidId, bool autoDisplay,
                        const std::string& iosId) override;
  bool isInterstitialReady() const override { return ready_; }
  // False when none is ready or one is up already.
  bool showPendingInterstitial() override;
  bool showBanner(BannerSize, BannerHorizontal, BannerVertical) override { return false; }
  void destroyBanner() override {}
  void refreshBanner() override {}
  bool setBannerVisibility(bool) override { return false; }

  bool childDirected() const { return childDirected_; }
  // The banner ids of init (Android, iOS).
  const std::pair<std::string, std::string>& bannerIds() const { return bannerIds_; }
  // The interstitial ids of every load, oldest first (Android, iOS).
  const std::vector<std::pair<std::string, std::string>>& interstitialIds() const {
    return interstitialIds_;
  }
  // The panel on the stage; null when none is up.
  const std::shared_ptr<rt::Clip>& panel() const { return panel_; }
  // Whether the close button works yet.
  bool closable() const { return secondsLeft_ <= 0; }

 private:
  void loaded(bool autoDisplay);
  void countDown();
  void showCount();
  void close();
  void leave();
  const std::string& storeUrl() const;

  HouseAdsDevice device_;
  HouseAdsSettings settings_;
  std::optional<HouseGame> shown_;  // the game of the panel up, or the last one
  AdExtensionListener* listener_ = nullptr;
  bool childDirected_ = false;
  std::pair<std::string, std::string> bannerIds_;
  std::vector<std::pair<std::string, std::string>> interstitialIds_;
  bool loading_ = false;
  bool ready_ = false;
  std::shared_ptr<rt::Clip> panel_;
  int secondsLeft_ = 0;
  rt::TimerHandle countdown_;
  std::shared_ptr<HouseAds*> self_ = std::make_shared<HouseAds*>(this);
};

}  // namespace services
