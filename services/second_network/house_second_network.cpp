/*
 * Plays the part of an ad network with the game's own card: clock timeouts take the place of
 * loading, and dispatched events report the results. The working order is start, cacheInterstitial
 * once initialized, then showInterstitial, whose countdown ends by making the close button live.
 * close then reports the end and may cache the next one. A cache request made too early, or a show
 * with nothing cached, is logged and answered with a failure event through sendLater.
 */
#include "services/second_network/house_second_network.h"

#include <algorithm>

#include "runtime/debug_log.h"
#include "runtime/event.h"
#include "services/second_network/network_ids.h"

namespace services {
namespace {

constexpr std::string_view kListener = "houseSecondNetwork";

void logLine(std::string_view what) {
  rt::debugLog("[second network] " + std::string(what));
}

}  // namespace

HouseSecondNetwork::HouseSecondNetwork(rt::Clock& clock, rt::Stage& stage, rt::UrlOpener& opener,
                                       HouseTimes times, std::string storeUrl)
    : clock_(clock),
      stage_(stage),
      opener_(opener),
      times_(times),
      storeUrl_(std::move(storeUrl)) {}

// The timers' callbacks and the card's click listeners capture `this`, so the timers are cancelled
// and the card is taken off the stage before the object goes.
HouseSecondNetwork::~HouseSecondNetwork() {
  startUp_.cancel();
  interstitialCaching_.cancel();
  moreAppsCaching_.cancel();
  countdown_.cancel();
  for (auto& handle : pending_)
    handle.cancel();
  if (card_ && card_->parent()) card_->parent()->removeChild(*card_);
}

void HouseSecondNetwork::start(std::string_view appId, std::string_view appSignature) {
  if (started_) {
    logLine("already started; the second start is ignored");
    return;
  }
  // Set before the ids are checked, so a start with malformed ids uses up the one start. Its
  // startup timer is then not set, and `initialized_` is not raised by it.
  started_ = true;
  appId_ = appId;
  appSignature_ = appSignature;
  if (!wellFormedAppId(appId)) {
    logLine("the app id \"" + appId_ + "\" is not 24 lowercase hex digits; no interstitials");
    return;
  }
  if (!wellFormedAppSignature(appSignature)) {
    logLine("the app signature is not 40 lowercase hex digits; no interstitials");
    return;
  }
  startUp_ = clock_.setTimeout(times_.startUp, [this] {
    initialized_ = true;
    send(second_network_events::initialized);
  });
}

void HouseSecondNetwork::cacheInterstitial() {
  if (!initialized_) {
    logLine("asked to cache an interstitial before it initialised");
    sendLater(second_network_events::interstitialFailedToLoad);
    return;
  }
  // A cached interstitial or a load under way makes this a silent no-op, so repeated requests do
  // not restart the timer.
  if (interstitialCached_ || interstitialCaching_.pending()) return;
  interstitialCaching_ = clock_.setTimeout(times_.caching, [this] { interstitialCached_ = true; });
}

void HouseSecondNetwork::showInterstitial() {
  if (card_) {
    logLine("an interstitial is up already; the second is not shown");
    return;
  }
  if (!interstitialCached_) {
    logLine("no interstitial cached to show");
    sendLater(second_network_events::interstitialFailedToLoad);
    return;
  }
  // Showing uses up the cached interstitial; the next one has to be cached anew.
  interstitialCached_ = false;
  card_ = HouseCard::create(stage_.stageWidth(), stage_.stageHeight());
  card_->card().addEventListener(rt::events::click, kListener, [this](rt::Event&) { tapped(); });
  card_->closeButton().addEventListener(rt::events::click, kListener, [this](rt::Event&) {
    // Taps during the countdown do nothing.
    if (closeLive_) close();
  });
  stage_.addChild(card_);
  closeLive_ = false;
  // The end is fixed once and each tick measures against it, so late timers do not lengthen the
  // wait.
  liveAt_ = clock_.now() + times_.closeCountdown;
  tickCountdown();
}

void HouseSecondNetwork::tickCountdown() {
  const auto left = liveAt_ - clock_.now();
  if (left <= rt::Duration::zero()) {
    closeLive_ = true;
    card_->showCloseLive();
    return;
  }
  // Whole seconds still to wait, rounded up: "2", then "1", then the cross.
  const auto second = std::chrono::duration_cast<rt::Duration>(std::chrono::seconds(1));
  // Adding a second less one tick makes the whole division round up. If a tick is a millisecond,
  // 1500 left gives 2499 / 1000 = 2, and 1000 left gives 1.
  card_->showCountdown(static_cast<int>((left + second - rt::Duration(1)) / second));
  // Wakes when the number is due to change: 1500 left waits 500. An exact second waits a full one,
  // since a remainder of zero would fire again with no time passed.
  const auto untilNext = left % second == rt::Duration::zero() ? second : left % second;
  countdown_ = clock_.setTimeout(untilNext, [this] { tickCountdown(); });
}

// Needs a card that is up. The card and its state are cleared before the events go out, so a
// listener finds no interstitial up. If it caches one itself, the automatic request after it is a
// no-op.
void HouseSecondNetwork::close() {
  countdown_.cancel();
  if (card_->parent()) card_->parent()->removeChild(*card_);
  card_.reset();
  closeLive_ = false;
  send(second_network_events::interstitialClosed);
  send(second_network_events::interstitialDismissed);
  if (autoCache_) cacheInterstitial();
}

// The card stays up after a tap, whether or not the store page opens.
void HouseSecondNetwork::tapped() {
  send(second_network_events::interstitialClicked);
  if (!opener_.open(storeUrl_)) logLine("the store page could not be opened");
}

void HouseSecondNetwork::cacheMoreApps() {
  if (!initialized_) {
    logLine("asked to cache the more-apps screen before it initialised");
    sendLater(second_network_events::moreAppsFailedToLoad);
    return;
  }
  // The same rule as for interstitials, with its own flag and timer.
  if (moreAppsCached_ || moreAppsCaching_.pending()) return;
  moreAppsCaching_ = clock_.setTimeout(times_.caching, [this] { moreAppsCached_ = true; });
}

void HouseSecondNetwork::sendLater(std::string_view type) {
  // Handles of timers that have fired are dropped first, so the list does not grow with each
  // failure.
  std::erase_if(pending_, [](const rt::TimerHandle& handle) { return !handle.pending(); });
  // The failure comes from a clock callback and not from inside the caller's request. The name is
  // copied because the view may not last until then.
  pending_.push_back(
      clock_.setTimeout(rt::Duration::zero(), [this, name = std::string(type)] { send(name); }));
}

void HouseSecondNetwork::send(std::string_view type) {
  rt::Event event(type);
  dispatchEvent(event);
}

}  // namespace services
