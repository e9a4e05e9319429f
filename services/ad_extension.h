#pragma once

#include <string>
#include <vector>

namespace services {

// What an ad network tells the advertising manager, on the game's one thread.
class AdExtensionListener {
 public:
  virtual ~AdExtensionListener() = default;

  // No ad will come for the last request; `reason` is the network's own words.
  virtual void failedToReceiveAd(const std::string& reason) = 0;
  // An ad arrived, of `width` × `height` pixels.
  virtual void receivedAd(int width, int height) = 0;
  // An interstitial covers the screen.
  virtual void screenPresented() = 0;
  // The interstitial was closed.
  virtual void screenDismissed() = 0;
  // The player left the app through the ad (a store or web page opened).
  virtual void leaveApplication() = 0;
};

enum class BannerSize { Smart, IabLeaderboard, Banner };
enum class BannerHorizontal { Left, Centre, Right };
enum class BannerVertical { Top, Middle, Bottom };

// An ad network as the advertising manager uses it. Several can be shipped; the manager takes
// whichever the build chooses. Calls that ask the network for something answer false when the
// request could not be made; what comes of it arrives later through the listener.
class AdExtension {
 public:
  virtual ~AdExtension() = default;

  // Whether the network works on this device; when not, nothing else is asked of it.
  virtual bool isSupported() const = 0;
  // Sends the network's events to `listener` from now on (null: to no one).
  virtual void setListener(AdExtensionListener* listener) = 0;
  // Prepares the network for the banner unit ids of the two platforms.
  virtual void init(const std::string& androidBannerId, const std::string& iosBannerId) = 0;
  // Asks for ads fit for children (no personalised ads) or not.
  virtual void setChildDirected(bool childDirected) = 0;
  // The network's own ids of this session's test devices.
  virtual std::vector<std::string> currentTestDeviceIds() const { return {}; }
  // Asks for test ads on `deviceIds`.
  virtual void enableTestDevices(const std::vector<std::string>& deviceIds) { (void)deviceIds; }

  // Starts loading an interstitial for the unit ids; with `autoDisplay` it shows as soon as it
  // has come.
  virtual bool loadInterstitial(const std::string& androidId, bool autoDisplay,
                                const std::string& iosId) = 0;
  // Whether a loaded interstitial waits to be shown.
  virtual bool isInterstitialReady() const = 0;
  // Shows the waiting interstitial.
  virtual bool showPendingInterstitial() = 0;

  // Shows a banner of `size` at the alignment.
  virtual bool showBanner(BannerSize size, BannerHorizontal horizontal,
                          BannerVertical vertical) = 0;
  // Removes the banner, if there is one.
  virtual void destroyBanner() = 0;
  // Asks for a fresh ad in the banner.
  virtual void refreshBanner() = 0;
  // Shows or hides the banner; false when there is no banner.
  virtual bool setBannerVisibility(bool visible) = 0;
};

}  // namespace services
