/*
 * Takes house interstitials through load, show, countdown and close on the game's clock. A load
 * waits out the load time, marks an ad ready and tells the listener; showing spends that ad, puts
 * the panel on the stage and starts the one-second ticks that hold back the close button. A click
 * on the panel leads to the store, one on the button to closing. Timer and click callbacks hold a
 * weak pointer, so those left over after destruction do nothing.
 */
#include "services/house_ads.h"

#include <string>

#include "runtime/bitmap.h"
#include "runtime/debug_log.h"
#include "runtime/event.h"
#include "runtime/text_field.h"

namespace services {

namespace {

constexpr std::string_view listenerName = "HouseAds";

void log(std::string_view line) {
  rt::debugLog("[HouseAds] " + std::string(line));
}

}  // namespace

HouseAds::HouseAds(HouseAdsDevice device, HouseAdsSettings settings)
    : device_(device), settings_(std::move(settings)) {}

HouseAds::~HouseAds() {
  // The stage could otherwise keep showing the panel, its clicks leading nowhere.
  countdown_.cancel();
  if (panel_)
    if (auto* parent = panel_->parent()) parent->removeChild(*panel_);
}

std::vector<rt::ArtExpectation> HouseAds::artExpectations() {
  std::vector<rt::ArtExpectation> art;
  for (const auto* path : {"adArea", "houseCard", "gameCard.iconHolder", "gameCard.titleTxt"})
    art.push_back({.symbol = std::string(panelSymbol), .path = path});
  // Frame 1 carries the countdown and frame 2 the working button; showCount switches between them.
  art.push_back({.symbol = std::string(panelSymbol), .path = "closeBtn", .leastFrames = 2});
  art.push_back({.symbol = std::string(panelSymbol), .path = "closeBtn.countTxt"});
  return art;
}

void HouseAds::init(const std::string& androidBannerId, const std::string& iosBannerId) {
  bannerIds_ = {androidBannerId, iosBannerId};
}

bool HouseAds::loadInterstitial(const std::string& androidId, bool autoDisplay,
                                const std::string& iosId) {
  interstitialIds_.emplace_back(androidId, iosId);
  if (ready_) {
    if (autoDisplay) showPendingInterstitial();
    return true;
  }
  if (loading_) return true;  // the one on its way serves this request too
  loading_ = true;
  const std::weak_ptr<HouseAds*> self = self_;
  device_.clock.setTimeout(settings_.loadTime, [self, autoDisplay] {
    if (const auto ads = self.lock()) (*ads)->loaded(autoDisplay);
  });
  return true;
}

void HouseAds::loaded(bool autoDisplay) {
  // The flags change before the listener is told, so it finds the ad ready inside receivedAd. If
  // it shows the ad there, the autoDisplay call below just returns false.
  loading_ = false;
  ready_ = true;
  if (listener_) listener_->receivedAd(device_.stage.stageWidth(), device_.stage.stageHeight());
  if (autoDisplay) showPendingInterstitial();
}

bool HouseAds::showPendingInterstitial() {
  // An ad loaded while a panel is up stays ready and can be shown once that panel closes.
  if (!ready_ || panel_) return false;
  auto panel = device_.art.createClip(panelSymbol);
  if (!panel) {
    log("no house ad panel in the art; nothing shown");
    return false;
  }
  panel->stop();
  panel->setName("houseAd");  // "stage.houseAd.closeBtn" for the driver
  // Each axis is stretched on its own from 1280 by 720: a 1920 by 720 stage gives 1.5 and 1.
  panel->setScaleX(device_.stage.stageWidth() / 1280.0);
  panel->setScaleY(device_.stage.stageHeight() / 720.0);

  const auto house = panel->find("houseCard");
  const auto card = std::dynamic_pointer_cast<rt::Clip>(panel->find("gameCard"));
  // The fixed game wins, then one picked afresh for this showing, else none, which brings up the
  // house card. storeUrl reads the same choice, so a tap leads to the game on the card.
  shown_ = settings_.game       ? settings_.game
           : settings_.pickGame ? settings_.pickGame()
                                : std::nullopt;
  const bool promoted = shown_.has_value();
  if (house) house->setVisible(!promoted);
  if (card) {
    card->setVisible(promoted);
    if (promoted) {
      if (auto title = std::dynamic_pointer_cast<rt::TextField>(card->find("titleTxt")))
        title->setText(shown_->title);
      const auto holder = card->find("iconHolder");
      if (auto* box = holder ? holder->asContainer() : nullptr; box && shown_->icon)
        box->addChild(std::make_shared<rt::Bitmap>(shown_->icon, 320, 320));
    }
  }

  const std::weak_ptr<HouseAds*> self = self_;
  panel->addEventListener(rt::events::click, listenerName, [self](rt::Event&) {
    if (const auto ads = self.lock()) (*ads)->leave();
  });
  if (const auto button = panel->find("closeBtn")) {
    button->setButtonMode(true);
    if (auto* inside = button->asContainer()) inside->setMouseChildren(false);
    button->addEventListener(rt::events::click, listenerName, [self](rt::Event& event) {
      // A press on the button is never a tap on the ad, even before it works.
      event.stopPropagation();
      if (const auto ads = self.lock()) (*ads)->close();
    });
  }

  panel_ = panel;
  device_.stage.addChild(panel);
  // Spent only here, so a panel that could not be built above leaves the ad ready.
  ready_ = false;
  // The cast drops fractions: 2.9 seconds count from 2, and anything under one second gives 0,
  // which makes the button work at once.
  secondsLeft_ = static_cast<int>(
      std::chrono::duration_cast<std::chrono::seconds>(settings_.closeDelay).count());
  showCount();
  countdown_ = device_.clock.setInterval(std::chrono::seconds(1), [self] {
    if (const auto ads = self.lock()) (*ads)->countDown();
  });
  // Told last, when the panel, the count and the timer are all in place.
  if (listener_) listener_->screenPresented();
  return true;
}

void HouseAds::countDown() {
  // From 2 the button shows 2, then 1; the second tick stops the timer and turns the button to its
  // working frame.
  --secondsLeft_;
  if (secondsLeft_ <= 0) countdown_.cancel();
  showCount();
}

void HouseAds::showCount() {
  if (!panel_) return;
  const auto button = std::dynamic_pointer_cast<rt::Clip>(panel_->find("closeBtn"));
  if (!button) return;
  if (secondsLeft_ <= 0) {
    button->gotoAndStop(2);
    return;
  }
  button->gotoAndStop(1);
  if (auto count = std::dynamic_pointer_cast<rt::TextField>(button->find("countTxt")))
    count->setText(std::to_string(secondsLeft_));
}

void HouseAds::close() {
  // The button listens from the start, so presses during the countdown arrive here and are turned
  // away.
  if (!panel_ || !closable()) return;
  countdown_.cancel();
  if (auto* parent = panel_->parent()) parent->removeChild(*panel_);
  // Cleared before the listener is called, so that screenDismissed can already show the next ready
  // ad.
  panel_.reset();
  if (listener_) listener_->screenDismissed();
}

const std::string& HouseAds::storeUrl() const {
  return shown_ ? shown_->storeUrl : settings_.houseStoreUrl;
}

void HouseAds::leave() {
  if (!panel_) return;
  // The panel stays up after a successful open too; only the close button dismisses it.
  if (!device_.opener.open(storeUrl())) {
    log("the store address \"" + storeUrl() + "\" could not be opened; the ad stays");
    return;
  }
  if (listener_) listener_->leaveApplication();
}

}  // namespace services
