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
    std::function<bool()> resumeOn;            // the leave dialog's resume panel is up
  };

  // `app`, `root` (the root timeline) and `audio` must outlive it.
  OutsideScreens(rt::Application& app, rt::Clip& root, GameAudio& audio);
  ~OutsideScreens();
  OutsideScreens(const OutsideScreens&) = delete;
  OutsideScreens& operator=(const OutsideScreens&) = delete;

  void use(Services services) { services_ = std::move(services); }

  // A more-games button's click (btnLinkHandler): the screen over the root, the scene below
  // as it was; the click goes no further.
  void btnLinkHandler(rt::Event* click);
  // The cross-promotion client's events.
  void moreAppsClicked();
  void bannerClicked() { moreAppsClicked(); }
  void moreAppsDismissed();

 private:
  void onNextActivation();

  rt::Application& app_;
  rt::Clip& root_;
  GameAudio& audio_;
  Services services_;
  std::shared_ptr<OutsideScreens*> self_ = std::make_shared<OutsideScreens*>(this);
};

}  // namespace shell
