/*
 * Turns calls into the ad network into plain yes-or-no results, log lines and events the game can
 * listen for. An interstitial is loaded first and shown later, either at once, after a waiting
 * timer finds it ready, or behind a loading overlay; the network's answers come back through the
 * listener methods. Those paths share the focus flags, the time of the last return to the app, the
 * count of interstitials, the newest timer and the one overlay. A new overlay therefore replaces
 * the old one, and a return to the app ends whatever the newest timer was doing.
 */
#include "services/ad_mob_as_v3.h"

#include <cmath>
#include <string>

#include "runtime/debug_log.h"
#include "runtime/event.h"
#include "runtime/transitions.h"

namespace services {

namespace {

// Set by the constructor even when the network turns out unsupported, and not cleared when a
// manager is destroyed.
bool initialised = false;

// One name serves as the key for the listeners added here, so a removal needs the same event type
// and this name to find its listener.
constexpr std::string_view listenerName = "AdMobAsV3";
constexpr std::string_view notReadyText =
    "interstitial not ready or loadinterstitial was set autodisplay to true";

void log(std::string_view line) {
  rt::debugLog("[AdMob] " + std::string(line));
}

// Runs one call into the network; a throw counts as a failed call, logged.
template <class Call>
bool networkCall(std::string_view what, Call&& call) {
  // Stays false when the call throws, so callers handle a refusal and an exception on the same
  // path.
  bool ok = false;
  try {
    ok = call();
  } catch (const std::exception& error) {
    log(std::string(what) + " failed: " + error.what());
  } catch (...) {
    log(std::string(what) + " failed");
  }
  return ok;
}

}  // namespace

bool AdMobAsV3::isInit() {
  return initialised;
}

AdMobAsV3::AdMobAsV3(AdMobDevice device, AdMobSettings settings)
    : device_(device), settings_(std::move(settings)), self_(std::make_shared<AdMobAsV3*>(this)) {
  initialised = true;
  // Support is asked first because an unsupported network gets no init, no listeners and no
  // preload; the destructor relies on the same flag to know there is nothing to undo.
  supported_ = networkCall("isSupported", [&] { return device_.extension.isSupported(); });
  if (!supported_) {
    log("AdMob is not supported on this platform.");
    return;
  }
  log("initializing AdMob...");
  // Calls that return nothing yield true themselves, so only a throw makes them count as failed.
  networkCall("init", [&] {
    device_.extension.init(settings_.androidBannerId, settings_.iosBannerId);
    return true;
  });
  log("AdMob Initialized!");

  auto& app = device_.runtime.app();
  app.addEventListener(rt::events::deactivate, listenerName, [this](rt::Event&) { lostFocus(); });
  app.addEventListener(rt::events::activate, listenerName, [this](rt::Event&) { activated(); });
  device_.extension.setListener(this);

  networkCall("setChildDirected", [&] {
    device_.extension.setChildDirected(settings_.childDirected);
    return true;
  });
  if (settings_.testDevices)
    networkCall("enableTestDevices", [&] {
      device_.extension.enableTestDevices(device_.extension.currentTestDeviceIds());
      return true;
    });
  if (settings_.preloadInterstitials) {
    log("preloading interstitial");
    loadInterstitialAd(false, 0, true);
  }
}

AdMobAsV3::~AdMobAsV3() {
  if (!supported_) return;
  device_.extension.setListener(nullptr);
  auto& app = device_.runtime.app();
  app.removeEventListener(rt::events::deactivate, listenerName);
  app.removeEventListener(rt::events::activate, listenerName);
  removeOverlay();
}

void AdMobAsV3::report(std::string_view type) {
  rt::Event event(type);
  dispatchEvent(event);
}

// ---- focus ----

void AdMobAsV3::lostFocus() {
  // True means the app is away. Together with showAds_ it blocks loads and shows, and it also
  // holds back the frame-counted bar until the player returns.
  appActivationMode_ = true;
  showAds_ = false;
}

void AdMobAsV3::activated() {
  appActivationMode_ = false;
  showAds_ = true;
  // Starts the quiet period that readyTest() and loadInterstitialAd() measure.
  activationTimer_ = device_.runtime.clock().now();
  if (timer_ && timer_->running()) {
    // Only the newest timer is ended here, whether it served a wait, a timed overlay or a banner's
    // limit. stopTimer() drops its completion listener, so the closing events have to be reported
    // by hand below.
    const auto timer = timer_;
    stopTimer(timer);
    // A timed overlay whose timer stops here would otherwise stay over the game.
    if (timedOverlay_) {
      removeOverlay();
      shownMark_ = false;
    }
    report(FAILED_LOAD);
    report(TIMER_ENDED);
  }
}

// The local conditions come first, so the network is asked only when an ad could be shown. The
// bound is inclusive: after a return at 20 s the answer is still false at exactly 25 s.
bool AdMobAsV3::readyTest() const {
  if (!showAds_) return false;
  if (device_.runtime.clock().now() - activationTimer_ <= quietAfterActivation) return false;
  return networkCall("isInterstitialReady",
                     [&] { return device_.extension.isInterstitialReady(); });
}

// ---- timers ----

std::shared_ptr<rt::Timer> AdMobAsV3::startTimer(rt::Duration delay, int repeatCount) {
  // The list keeps older timers alive once the slot moves on to a newer one. A timer not yet
  // started would be dropped here too, so callers start theirs before another is created.
  std::erase_if(timers_, [](const auto& timer) { return !timer->running(); });
  timer_ = rt::Timer::create(device_.runtime.clock(), delay, repeatCount);
  timers_.push_back(timer_);
  return timer_;
}

// Both listeners go before the stop, so a stopped timer can no longer reach its completion
// handler; the caller reports whatever the game still has to hear.
void AdMobAsV3::stopTimer(const std::shared_ptr<rt::Timer>& timer) {
  timer->removeEventListener(rt::events::timer, listenerName);
  timer->removeEventListener(rt::events::timerComplete, listenerName);
  timer->stop();
}

// ---- interstitials ----

void AdMobAsV3::loadInterstitialAd(bool autoDisplay, int maxDelaySecond, bool preload) {
  if (!showAds_) return;
  // The count grows on shows and on automatic-display loads, so background loads alone do not use
  // up the limit.
  if (interstialShowedUp_ >= interstialShowedUpMax) {
    log("reached Maximum Interstitial Limit");
    log("reached Maximum Interstitial Limit");
    report(FAILED_LOAD);
    return;
  }
  auto load = [&](bool display) {
    return networkCall("loadInterstitial", [&] {
      return device_.extension.loadInterstitial(settings_.androidInterstitialId, display,
                                                settings_.iosInterstitialId);
    });
  };
  // The network displays this one by itself and showPending() is not involved, so it is counted as
  // soon as the load is accepted.
  if (autoDisplay) {
    if (load(true))
      ++interstialShowedUp_;
    else
      report(FAILED_LOAD);
    return;
  }
  if (preload) {
    if (!load(false)) report(FAILED_LOAD);
    return;
  }

  std::shared_ptr<rt::Timer> timer;
  // The quiet period is worked out here because isInterstitialReady() looks only at focus and the
  // network, not at the time since the return.
  const bool quiet = device_.runtime.clock().now() - activationTimer_ <= quietAfterActivation;
  // With nothing ready, a load is requested and checked every second: a maxDelaySecond of 10 gives
  // checks at 1 s to 10 s. If an ad is ready or the quiet period still runs, there is no new load,
  // just one check after 3 s. Called 3 s after a return, that check falls at 6 s and can pass;
  // called 1 s after, it falls at 4 s and cannot.
  if (!isInterstitialReady() && !quiet && showAds_) {
    if (!load(false)) {
      report(FAILED_LOAD);
      return;
    }
    timer = startTimer(std::chrono::milliseconds(1000), maxDelaySecond);
  } else {
    timer = startTimer(std::chrono::milliseconds(3000), 1);
  }
  // The listener is stored in the timer itself, so a shared pointer here would make the timer own
  // itself and never be freed.
  const std::weak_ptr<rt::Timer> weak = timer;
  timer->addEventListener(rt::events::timer, listenerName, [this, weak](rt::Event&) {
    if (const auto ticking = weak.lock()) waitCheck(ticking);
  });
  timer->addEventListener(rt::events::timerComplete, listenerName,
                          [this](rt::Event&) { waitEnd(); });
  timer->start();
}

// Success stops the timer before showing, which removes the completion listener and keeps
// waitEnd() from reporting a failure. Each tick spent away adds one repeat: a limit of 10 with
// three such ticks becomes 13.
void AdMobAsV3::waitCheck(const std::shared_ptr<rt::Timer>& timer) {
  if (readyTest()) {
    stopTimer(timer);
    showInterstitialAd(false);
    log("timer interstitial stopped");
  } else if (!showAds_ && appActivationMode_) {
    // The wait must not run out while the player is away.
    timer->setRepeatCount(timer->repeatCount() + 1);
    log("timer extended");
  } else {
    log("timer interstitial not ready");
  }
}

// Reached only when the checks run out, since both a successful check and activated() remove this
// listener first.
void AdMobAsV3::waitEnd() {
  report(FAILED_LOAD);
  report(TIMER_ENDED);
  log("timer interstitial ended");
}

// Unlike readyTest(), this ignores the quiet period, so true here does not yet mean that a show
// would go through.
bool AdMobAsV3::isInterstitialReady() {
  if (!showAds_) return false;
  const bool ready =
      networkCall("isInterstitialReady", [&] { return device_.extension.isInterstitialReady(); });
  log(ready ? "pending interstitial ready!" : "pending interstitial not ready!");
  return ready;
}

bool AdMobAsV3::showPending() {
  if (!networkCall("showPendingInterstitial",
                   [&] { return device_.extension.showPendingInterstitial(); })) {
    log("the network did not show the pending interstitial");
    report(FAILED_LOAD);
    return false;
  }
  // Counted only after the network accepted the show; the limit itself is tested when loading, not
  // here.
  ++interstialShowedUp_;
  return true;
}

void AdMobAsV3::notReady() {
  log(notReadyText);
  report(FAILED_LOAD);
}

void AdMobAsV3::showInterstitialAd(bool withOverlay) {
  if (!showAds_) return;
  log("pending interstitial showed!");
  if (!withOverlay) {
    if (readyTest())
      showPending();
    else
      notReady();
    return;
  }
  // Also drops the frame listener of an earlier bar, so two bars never advance the same counter.
  removeOverlay();
  overlay_ =
      LoadingOverlay::open(device_.art, device_.runtime.stage(), LoadingOverlay::frameDriven);
  timedOverlay_ = false;
  overlayFrames_ = 0;
  overlayFraction_ = 0;
  // A weak handle to the manager lets a frame that arrives after its destruction do nothing.
  const std::weak_ptr<AdMobAsV3*> self = self_;
  device_.runtime.stage().addEventListener(
      rt::events::enterFrame, listenerName, [self](rt::Event&) {
        if (const auto manager = self.lock())
          rt::runGuarded("[AdMob] overlay progress", [&] { (*manager)->overlayProgress(); });
      });
}

void AdMobAsV3::overlayProgress() {
  // The bar lasts three seconds' worth of frames: at 30 frames per second it is full after 90, and
  // frame 45 gives 0.5. Frames drawn while the app is away do not count.
  const double framesToCount = device_.runtime.stage().frameRate() * 3;
  if (!appActivationMode_) ++overlayFrames_;
  overlayFraction_ = overlayFrames_ / framesToCount;
  if (overlay_) overlay_->setProgress(overlayFraction_);
  if (std::floor(overlayFraction_ * 100) < 100) return;
  // The overlay may stay on the stage after this point, so without the removal the next frame
  // would try to show the interstitial again.
  device_.runtime.stage().removeEventListener(rt::events::enterFrame, listenerName);
  if (readyTest()) {
    if (showPending()) return;  // the overlay stays under the interstitial until it is closed
  } else {
    log(notReadyText);
    report(FAILED_LOAD);
  }
  report(TIMER_ENDED);
  fadeOutOverlay();
}

void AdMobAsV3::showInterstitialAd2(bool withOverlay) {
  if (!withOverlay) {
    showInterstitialAd(false);
    return;
  }
  if (!showAds_) return;
  log("pending interstitial showed!");
  removeOverlay();
  overlay_ = LoadingOverlay::open(device_.art, device_.runtime.stage(), LoadingOverlay::timed);
  timedOverlay_ = true;
  shownMark_ = false;
  const auto timer = startTimer(std::chrono::milliseconds(100), 70);
  // A raw pointer is enough because the listener runs only while its timer ticks, and it creates
  // no ownership cycle.
  timer->addEventListener(rt::events::timer, listenerName,
                          [this, raw = timer.get()](rt::Event&) { timedOverlayTick(*raw); });
  timer->addEventListener(rt::events::timerComplete, listenerName,
                          [this](rt::Event&) { timedOverlayEnd(); });
  timer->start();
}

// Tick 35 sets the bar to 0.5. From tick 31 each tick tries again until one show succeeds, and
// shownMark_ then prevents a second. The overlay may already be gone, because a failed load
// removes it without stopping this timer.
void AdMobAsV3::timedOverlayTick(const rt::Timer& timer) {
  if (overlay_) overlay_->setProgress(timer.currentCount() / 70.0);
  if (timer.currentCount() > 30 && !shownMark_ && readyTest()) shownMark_ = showPending();
}

void AdMobAsV3::timedOverlayEnd() {
  // The mark tells whether any tick managed to show the ad; TIMER_ENDED follows in both cases.
  if (!shownMark_) report(FAILED_LOAD);
  report(TIMER_ENDED);
  removeOverlay();
  shownMark_ = false;
}

// Waits half a second, then fades for one second, so the overlay leaves about 1.5 s after the
// call. Manager and clip are held weakly because either may disappear in between.
void AdMobAsV3::fadeOutOverlay() {
  if (!overlay_ || !overlay_->onStage()) return;
  std::weak_ptr<rt::Clip> clip = overlay_->clip();
  const std::weak_ptr<AdMobAsV3*> self = self_;
  device_.runtime.clock().setTimeout(std::chrono::milliseconds(500), [self, clip] {
    const auto manager = self.lock();
    if (!manager) return;
    auto& transitions = (*manager)->device_.runtime.transitions();
    transitions.start(clip,
                      {.kind = rt::TransitionKind::Fade,
                       .direction = rt::TransitionDirection::Out,
                       .duration = std::chrono::seconds(1)},
                      [self, clip] {
                        const auto owner = self.lock();
                        const auto faded = clip.lock();
                        if (!owner || !faded) return;
                        auto& me = **owner;
                        // A newer overlay may stand in the slot by now: remove only this one.
                        if (me.overlay_ && me.overlay_->clip() == faded)
                          me.removeOverlay();
                        else if (auto* parent = faded->parent())
                          parent->removeChild(*faded);
                      });
  });
}

void AdMobAsV3::removeOverlay() {
  // The bar's progress belongs to the overlay and ends with it.
  device_.runtime.stage().removeEventListener(rt::events::enterFrame, listenerName);
  if (!overlay_) return;
  overlay_->remove();
  overlay_.reset();
}

// ---- the network's events ----

void AdMobAsV3::failedToReceiveAd(const std::string& reason) {
  log("ERROR receiving ad, reason: '" + reason + "'");
  report(FAILED_LOAD);
  // For a frame-counted overlay this also ends the bar, so overlayProgress() makes no later
  // attempt to show.
  if (overlay_ && overlay_->onStage()) removeOverlay();
}

void AdMobAsV3::receivedAd(int width, int height) {
  log("Received ad.  Dimensions:" + std::to_string(width) + "x" + std::to_string(height));
}

void AdMobAsV3::screenPresented() {
  log("Screen Presented.");
  report(SCREEN_PRESENTED);
  // Only the foreground goes; the overlay itself remains until it is faded or removed.
  if (overlay_ && overlay_->onStage()) overlay_->hideForeground();
}

void AdMobAsV3::screenDismissed() {
  log("Screen Dismissed.");
  report(SCREEN_DISMISSED);
  if (settings_.preloadInterstitials) {
    log("preloading next interstitial");
    // Losing focus to the interstitial may have cleared this flag, and loadInterstitialAd() would
    // then return without loading. The quiet period is left as it was.
    showAds_ = true;
    loadInterstitialAd(false, 0, true);
  }
  fadeOutOverlay();
}

void AdMobAsV3::leaveApplication() {
  log("Leave Application.");
  report(LEAVE_APPLICATION);
  if (settings_.preloadInterstitials) {
    log("preloading next interstitial");
    // Here the flag is not raised, so nothing is loaded if the app has already lost focus.
    loadInterstitialAd(false, 0, true);
  }
}

// ---- banners ----

void AdMobAsV3::showAdTopCenter(bool smartBanner, double timeLimit) {
  showBanner(smartBanner, timeLimit, BannerVertical::Top);
}

void AdMobAsV3::showAdBottomCenter(bool smartBanner, double timeLimit) {
  if (showAds_) log("->display ad bottom center...");
  showBanner(smartBanner, timeLimit, BannerVertical::Bottom);
}

void AdMobAsV3::showBanner(bool smartBanner, double timeLimit, BannerVertical where) {
  if (!showAds_) return;
  // A limit of 5 becomes 5000 ms, while 1500 is taken as milliseconds already. Zero starts no
  // timer.
  const double limitMs = timeLimit < 100 ? timeLimit * 1000 : timeLimit;
  if (limitMs >= 1000) {
    log("start, timerHandlerEndDestroyBannerStart function");
    const auto timer = startTimer(std::chrono::milliseconds(static_cast<long long>(limitMs)), 1);
    timer->addEventListener(rt::events::timerComplete, listenerName, [this](rt::Event&) {
      log("end, timerHandlerEndDestroyBanner function");
      report(TIMER_ENDED);
      destroyAd();
    });
    timer->start();
  } else if (limitMs > 0) {
    destroyAd();
    log("failed starting timerHandlerEndDestroyBannerStart function because the delay is below "
        "1 second");
  }
  // A smart banner takes precedence; the tablet test matters only for fixed sizes.
  const BannerSize size = smartBanner  ? BannerSize::Smart
                          : isTablet() ? BannerSize::IabLeaderboard
                                       : BannerSize::Banner;
  if (!networkCall("showBanner", [&] {
        return device_.extension.showBanner(size, BannerHorizontal::Centre, where);
      }))
    log("the network did not show the banner");
}

void AdMobAsV3::destroyAd() {
  log("Destroying ad.**");
  networkCall("destroyBanner", [&] {
    device_.extension.destroyBanner();
    return true;
  });
  // Reported even when the network call failed. When a time limit runs out, TIMER_ENDED comes
  // before this event.
  report(DESTROY_BANNER);
  log("->ad destroyed");
}

void AdMobAsV3::refreshAd() {
  log("Refreshing banner ad.");
  networkCall("refreshBanner", [&] {
    device_.extension.refreshBanner();
    return true;
  });
}

void AdMobAsV3::setVisibility(bool visible) {
  log("Toggle visibility.");
  // The flag changes only after the network agreed, so a refusal leaves it describing the last
  // accepted state.
  if (networkCall("setBannerVisibility",
                  [&] { return device_.extension.setBannerVisibility(visible); }))
    adIsVisible_ = visible;
  else
    log("cant change visibility - do you have an ad loaded?");
}

void AdMobAsV3::toggleAdVisibility() {
  // Flipped before the call, which passes the new value on, and flipped back on failure: true
  // becomes false, the network refuses, and it is true again.
  adIsVisible_ = !adIsVisible_;
  log("Toggle visibility.");
  if (!networkCall("setBannerVisibility",
                   [&] { return device_.extension.setBannerVisibility(adIsVisible_); })) {
    log("cant change visibility - do you have an ad loaded?");
    adIsVisible_ = !adIsVisible_;
  }
}

}  // namespace services
