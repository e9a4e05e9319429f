#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/device/device_info.h"
#include "runtime/event_dispatcher.h"
#include "runtime/library.h"
#include "runtime/runtime.h"
#include "runtime/timer.h"
#include "services/ad_extension.h"
#include "services/loading_overlay.h"

namespace services {

// What the manager works with: the game's runtime (stage, clock, app focus, fades), the art of
// its overlays, the ad network and the device's facts.
struct AdMobDevice {
  rt::Runtime& runtime;
  const rt::Library& art;
  AdExtension& extension;
  const rt::DeviceInfo& device;
  double screenInches = 0;  // the screen's diagonal, as the platform measured it
};

// The unit ids and choices the game starts the manager with.
struct AdMobSettings {
  std::string androidBannerId;
  std::string androidInterstitialId;
  std::string iosBannerId;
  std::string iosInterstitialId;
  bool childDirected = false;
  bool testDevices = false;
  bool preloadInterstitials = true;
};

// The game's one front for the ad network: banners, interstitials with their loading overlays,
// the limit per run, no ads within 5 s of a return to the app. Every attempt ends in one of the
// plain events below, sent from this object. All log lines start with "[AdMob] ".
class AdMobAsV3 : public rt::EventDispatcher, private AdExtensionListener {
 public:
  static constexpr std::string_view SCREEN_PRESENTED = "SCREEN_PRESENTED";
  static constexpr std::string_view SCREEN_DISMISSED = "SCREEN_DISMISSED";
  static constexpr std::string_view FAILED_LOAD = "FAILED_LOAD";
  static constexpr std::string_view TIMER_ENDED = "TIMER_ENDED";
  static constexpr std::string_view LEAVE_APPLICATION = "LEAVE_APPLICATION";
  static constexpr std::string_view DESTROY_BANNER = "DESTROY_BANNER";

  // Interstitials a run may load; further loads fail.
  static constexpr int interstialShowedUpMax = 5;
  // How long after a return to the app no interstitial shows.
  static constexpr rt::Duration quietAfterActivation = std::chrono::milliseconds(5000);

  // Sets the network up (unless it is not supported) and, with preloading, loads the first
  // interstitial in the background.
  explicit AdMobAsV3(AdMobDevice device, AdMobSettings settings = {});
  ~AdMobAsV3() override;

  // Whether a manager was ever constructed in this run.
  static bool isInit();
  // Whether the network works here; when not, nothing else should be asked.
  bool isSupported() const { return supported_; }

  // Removes the banner; reports "DESTROY_BANNER".
  void destroyAd();
  // Shows a banner centred at the top or bottom; `timeLimit` under 100 is seconds, else
  // milliseconds, 0 none: once it is over the banner goes and "TIMER_ENDED" is reported.
  void showAdTopCenter(bool smartBanner = true, double timeLimit = 0);
  void showAdBottomCenter(bool smartBanner = true, double timeLimit = 0);
  void refreshAd();
  // Flips the banner's visibility; without a banner only logs.
  void toggleAdVisibility();
  // Shows or hides the banner; without a banner only logs and keeps the flag.
  void setVisibility(bool visible);
  bool adIsVisible() const { return adIsVisible_; }

  // Loads an interstitial: shown as soon as it comes (`autoDisplay`), only kept for later
  // (`preload`), or else awaited for at most `maxDelaySecond` one-second checks (0: until the
  // app comes back) and shown when ready.
  void loadInterstitialAd(bool autoDisplay = true, int maxDelaySecond = 0, bool preload = false);
  // Whether an interstitial is loaded (and the app is in front).
  bool isInterstitialReady();
  // Shows the loaded interstitial, with the overlay after a 3 s bar counted in frames.
  void showInterstitialAd(bool withOverlay = false);
  // The same, with the overlay on a 100 ms timer: the interstitial from 3.1 s, the end at 7 s.
  void showInterstitialAd2(bool withOverlay = false);

  bool isTablet() const { return device_.device.isTablet(); }
  double getScreenInche() const { return device_.screenInches; }
  void setPreloadInterstitial(bool preload) { settings_.preloadInterstitials = preload; }

  // Interstitials shown or asked for with automatic display in this run.
  int interstialShowedUp() const { return interstialShowedUp_; }
  // The overlay on the stage now; null when none.
  const LoadingOverlay* overlay() const { return overlay_.get(); }

 private:
  void failedToReceiveAd(const std::string& reason) override;
  void receivedAd(int width, int height) override;
  void screenPresented() override;
  void screenDismissed() override;
  void leaveApplication() override;

  void report(std::string_view type);
  void lostFocus();
  void activated();
  // The extension has one, the app is in front and quiet for more than 5 s.
  bool readyTest() const;
  // Shows the waiting interstitial and counts it; false, with "FAILED_LOAD", when it cannot.
  bool showPending();
  void notReady();
  // Starts a timer, which becomes the one in the slot; earlier ones run to their end.
  std::shared_ptr<rt::Timer> startTimer(rt::Duration delay, int repeatCount);
  void stopTimer(const std::shared_ptr<rt::Timer>& timer);
  void waitCheck(const std::shared_ptr<rt::Timer>& timer);
  void waitEnd();
  void overlayProgress();
  void timedOverlayTick(const rt::Timer& timer);
  void timedOverlayEnd();
  void fadeOutOverlay();
  void removeOverlay();
  void showBanner(bool smartBanner, double timeLimit, BannerVertical where);

  AdMobDevice device_;
  AdMobSettings settings_;
  bool supported_ = false;
  bool adIsVisible_ = true;
  bool showAds_ = true;
  bool appActivationMode_ = false;
  rt::TimePoint activationTimer_{0};
  int interstialShowedUp_ = 0;
  std::shared_ptr<rt::Timer> timer_;                // the slot: the newest timer
  std::vector<std::shared_ptr<rt::Timer>> timers_;  // every timer still running
  std::unique_ptr<LoadingOverlay> overlay_;
  bool timedOverlay_ = false;
  int overlayFrames_ = 0;
  double overlayFraction_ = 0;
  bool shownMark_ = false;
  std::shared_ptr<AdMobAsV3*> self_;  // lets delayed work find out that the manager is gone
};

}  // namespace services
