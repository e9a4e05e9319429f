#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "runtime/application.h"
#include "runtime/clip.h"

namespace shell {

class GameAudio;

// The game around screens of other apps: the more-games screen its buttons open, the store a
// tap on one of the maker's games leaves for, the ad network's screens. It mutes the game while
// the player is away and unmutes it on return, and keeps on the root the flags that tell the
// leave dialog an outside screen from the player leaving:
//   tarvexInterstitial  a screen of another app is expected to take the focus
//   tarvexSoundOff      the second network muted the game and unmutes it on return
//   KalVoranOutClick    the player left through one of the maker's games; unmute on return
class OutsideScreens {
 public:
  static constexpr std::string_view tarvexInterstitial = "tarvexInterstitial";
  static constexpr std::string_view tarvexSoundOff = "tarvexSoundOff";
  static constexpr std::string_view KalVoranOutClick = "KalVoranOutClick";

  // What the services bring; each may be empty (no such service on this device).
  struct Services {
    std::function<void(rt::DisplayObject& over)> showMoreGames;  // the cross-promotion screen
    std::function<void(bool shown)> adBanner;  // the ad manager's banner visibility
    std::function<void()> showPrivacy;         // the privacy policy's panel
  };
  // What the advertising brings; empty on a device without ads.
  struct Ads {
    std::function<bool()> supported;
    // An interstitial after the three-second overlay; `done` runs once, on its dismissal or
    // failure.
    std::function<void(std::function<void()> done)> afterOverlay;
    // An interstitial loaded and shown, with at most `waits` one-second waits; `done` as above.
    std::function<void(int waits, std::function<void()> done)> loadAndShow;
    // The second network's interstitial for its default location, once it has initialised.
    std::function<bool()> secondNetworkReady;
    std::function<void()> secondNetworkInterstitial;
  };
  // Where the game meets an interstitial.
  enum class AdBreak {
    BeforeTheMap,  // the play button: after the overlay
    InTheBreak,    // the ad break: loaded, two waits at most
  };

  // `app`, `root` (the root timeline) and `audio` must outlive it.
  OutsideScreens(rt::Application& app, rt::Clip& root, GameAudio& audio);
  ~OutsideScreens();
  OutsideScreens(const OutsideScreens&) = delete;
  OutsideScreens& operator=(const OutsideScreens&) = delete;

  void use(Services services) { services_ = std::move(services); }
  // Whether the leave dialog's resume panel is up: then a return from the store stays muted
  // until the panel is tapped.
  void watchResumePanel(std::function<bool()> up) { resumeOn_ = std::move(up); }
  void useAds(Ads ads) { ads_ = std::move(ads); }
  // Whether this device shows ads.
  bool adsSupported() const { return ads_.supported && ads_.supported(); }
  // The ad manager's banner shown or hidden; nothing without one.
  void adBanner(bool shown) const {
    if (services_.adBanner) services_.adBanner(shown);
  }

  // On a device with ads: the game muted, preloaderActive set, the interstitial of `where`, and
  // once it is dismissed or fails, the sound back, preloaderActive cleared and `next`. Without
  // ads, `next` at once.
  void interstitialThen(AdBreak where, std::function<void()> next);
  // The final screen's: the focus will go to the interstitial (tarvexInterstitial), the banner
  // hides, and the second network shows one if it has initialised.
  void finalInterstitial();

  // A more-games button's click (btnLinkHandler): the screen over the root, the scene below
  // as it was; the click goes no further.
  void btnLinkHandler(rt::Event* click);
  // The cross-promotion client's events.
  void moreAppsClicked();
  void bannerClicked() { moreAppsClicked(); }
  void moreAppsDismissed();
  // The title asks for a rating each time it is shown, on a device with ads (`ask` comes with
  // the rating prompt).
  void askForRatingWith(std::function<void()> ask) { askForRating_ = std::move(ask); }
  void askForRating() {
    if (askForRating_) askForRating_();
  }
  // The privacy policy, over the game.
  void showPrivacyPolicy() {
    if (services_.showPrivacy) services_.showPrivacy();
  }

  // The second network's events.
  enum class NetworkEvent {
    InterstitialDismissed,
    InterstitialClosed,
    InterstitialClicked,
    InterstitialFailed,
    MoreAppsClosed,
    MoreAppsDismissed,
    MoreAppsListingClicked,
    MoreAppsFailed,
  };
  // What the game does on `event`; `cacheMoreApps` caches the more-apps screen again.
  void onSecondNetwork(NetworkEvent event, const std::function<void()>& cacheMoreApps = {});

 private:
  void onNextActivation();
  // The sound back after the second network muted it.
  void soundBackFromNetwork();

  rt::Application& app_;
  rt::Clip& root_;
  GameAudio& audio_;
  Services services_;
  Ads ads_;
  std::function<bool()> resumeOn_;
  std::function<void()> askForRating_;
  std::shared_ptr<OutsideScreens*> self_ = std::make_shared<OutsideScreens*>(this);
};

}  // namespace shell
