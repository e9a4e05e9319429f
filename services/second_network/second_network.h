#pragma once

#include <array>
#include <string_view>

#include "runtime/event_dispatcher.h"

namespace services {

// What a second ad network announces, as plain rt::Event objects sent on the network itself.
namespace second_network_events {
// The network is ready: from now on it caches and shows. Sent once, after start().
inline constexpr std::string_view initialized = "secondNetworkInitialized";
// The interstitial is off the screen, whichever way it went; always the last of its events.
inline constexpr std::string_view interstitialDismissed = "secondNetworkInterstitialDismissed";
// The player closed the interstitial with its close button; "dismissed" follows.
inline constexpr std::string_view interstitialClosed = "secondNetworkInterstitialClosed";
// The player tapped the advertised game; its store page is opening.
inline constexpr std::string_view interstitialClicked = "secondNetworkInterstitialClicked";
// There was nothing to show, or nothing could be cached.
inline constexpr std::string_view interstitialFailedToLoad =
    "secondNetworkInterstitialFailedToLoad";
// The more-apps screen was closed by the player; "dismissed" follows.
inline constexpr std::string_view moreAppsClosed = "secondNetworkMoreAppsClosed";
// The more-apps screen is off the screen.
inline constexpr std::string_view moreAppsDismissed = "secondNetworkMoreAppsDismissed";
// The player chose a game of the more-apps screen; its store page is opening.
inline constexpr std::string_view moreAppsListingClicked = "secondNetworkMoreAppsListingClicked";
// The more-apps screen could not be cached.
inline constexpr std::string_view moreAppsFailedToLoad = "secondNetworkMoreAppsFailedToLoad";
// The eight answers to shows and caches, interstitial first, then the more-apps screen.
inline constexpr std::array<std::string_view, 8> answers = {
    interstitialDismissed, interstitialClosed, interstitialClicked,    interstitialFailedToLoad,
    moreAppsClosed,        moreAppsDismissed,  moreAppsListingClicked, moreAppsFailedToLoad};
}  // namespace second_network_events

// A second source of interstitials and of a more-apps screen, all for one default location.
// Its answers come later, as the events above; nothing it does stops the game.
class SecondNetwork : public rt::EventDispatcher {
 public:
  // Starts the network as this game: `appId` and `appSignature` are the game's at the network.
  // "initialized" follows when the network is ready; a second start is ignored.
  virtual void start(std::string_view appId, std::string_view appSignature) = 0;
  // Whether "initialized" has been sent.
  virtual bool initialized() const = 0;

  // Fetches an interstitial to show later; "interstitialFailedToLoad" when it cannot.
  virtual void cacheInterstitial() = 0;
  // Whether an interstitial is cached and ready to show.
  virtual bool hasInterstitial() const = 0;
  // With automatic caching on, the network caches the next interstitial itself after each one
  // it shows (default off).
  virtual void setAutoCache(bool on) = 0;
  // Shows the cached interstitial over the game; "interstitialFailedToLoad" when none is.
  virtual void showInterstitial() = 0;

  // Fetches the more-apps screen; "moreAppsFailedToLoad" when it cannot.
  virtual void cacheMoreApps() = 0;
  // Whether the more-apps screen is cached.
  virtual bool hasMoreApps() const = 0;
};

}  // namespace services
