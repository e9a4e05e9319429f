/*
 * Mutes the game when the player goes off to another app's screen and brings the sound back on
 * return. Flags on the root carry the state between calls: a click sets one and mutes, and a later
 * activate or network event reads it, unmutes and clears it. Callbacks handed to the app or the
 * ads hold a weak pointer to self_, so one that fires after destruction does not touch this
 * object.
 */
#include "shell/outside/outside_screens.h"

#include "runtime/debug_log.h"
#include "runtime/event.h"
#include "shell/audio/game_audio.h"

namespace shell {

namespace {

// Adding, one-time removal and the destructor's cleanup must all use this same name.
constexpr std::string_view returning = "outsideReturn";

}  // namespace

OutsideScreens::OutsideScreens(rt::Application& app, rt::Clip& root, GameAudio& audio)
    : app_(app), root_(root), audio_(audio) {
  root_.vars().set(KalVoranOutClick, false);
  root_.vars().set(tarvexSoundOff, false);
  root_.vars().set(tarvexInterstitial, false);
}

OutsideScreens::~OutsideScreens() {
  // A player who left and has not come back leaves these listeners registered, so they are taken
  // off here.
  app_.removeEventListener(rt::events::activate, returning);
  app_.removeEventListener(rt::events::activate, "networkReturn");
}

void OutsideScreens::interstitialThen(AdBreak where, std::function<void()> next) {
  if (!adsSupported()) {
    if (next) next();
    return;
  }
  audio_.activateSound(false);
  root_.vars().set("preloaderActive", true);
  const auto self = std::weak_ptr<OutsideScreens*>(self_);
  auto done = [self, next = std::move(next)] {
    if (const auto screens = self.lock()) {
      (*screens)->audio_.activateSound(true);
      (*screens)->root_.vars().set("preloaderActive", false);
    }
    // Outside the check on purpose: `next` runs even when this object is gone, so it must not
    // depend on it.
    if (next) next();
  };
  // A break whose ad function is empty falls to the last branch, which restores the sound and runs
  // `next` at once.
  if (where == AdBreak::BeforeTheMap && ads_.afterOverlay) {
    ads_.afterOverlay(std::move(done));
  } else if (where == AdBreak::InTheBreak && ads_.loadAndShow) {
    ads_.loadAndShow(2, std::move(done));
  } else {
    done();
  }
}

void OutsideScreens::finalInterstitial() {
  if (!adsSupported()) return;
  root_.vars().set(tarvexInterstitial, true);
  adBanner(false);
  if (ads_.secondNetworkReady && ads_.secondNetworkReady() && ads_.secondNetworkInterstitial)
    ads_.secondNetworkInterstitial();
}

void OutsideScreens::btnLinkHandler(rt::Event* click) {
  rt::debugLog("more games");
  if (click) click->stopImmediatePropagation();
  adBanner(false);
  if (services_.showMoreGames) services_.showMoreGames(root_);
}

void OutsideScreens::moreAppsClicked() {
  rt::debugLog(" +[EVENT]:moreAppsClicked");
  root_.vars().set(KalVoranOutClick, true);
  audio_.activateSound(false);
  root_.vars().set(tarvexInterstitial, true);
  const auto self = std::weak_ptr<OutsideScreens*>(self_);
  app_.addEventListener(rt::events::activate, returning, [self](rt::Event&) {
    if (const auto screens = self.lock()) (*screens)->onNextActivation();
  });
}

void OutsideScreens::onNextActivation() {
  // Removed before the flag is read, so the listener goes even when moreAppsDismissed has already
  // unmuted and cleared the flag.
  app_.removeEventListener(rt::events::activate, returning);
  if (!root_.vars().flag(KalVoranOutClick)) return;
  // With the panel up the flag is still cleared below, so a later activation will not unmute; an
  // unset resumeOn_ counts as no panel.
  const bool resumePanelUp = resumeOn_ && resumeOn_();
  if (!resumePanelUp) audio_.activateSound(true);
  root_.vars().set(KalVoranOutClick, false);
}

void OutsideScreens::soundBackFromNetwork() {
  // Undoes only the network's own mute. After a click, InterstitialClosed and the activate event
  // may both get here; the second finds the flag down and does nothing.
  if (!root_.vars().flag(tarvexSoundOff)) return;
  audio_.activateSound(true);
  root_.vars().set(tarvexSoundOff, false);
}

void OutsideScreens::onSecondNetwork(NetworkEvent event,
                                     const std::function<void()>& cacheMoreApps) {
  const auto mutedByNetwork = [this] {
    audio_.activateSound(false);
    root_.vars().set(tarvexSoundOff, true);
  };
  switch (event) {
    // These leave the sound alone: if a click muted it, the networkReturn listener still brings it
    // back.
    case NetworkEvent::InterstitialDismissed:
    case NetworkEvent::InterstitialFailed:
    case NetworkEvent::MoreAppsFailed:
      root_.vars().set(tarvexInterstitial, false);
      return;
    case NetworkEvent::InterstitialClosed:
      root_.vars().set(tarvexInterstitial, false);
      soundBackFromNetwork();
      return;
    case NetworkEvent::InterstitialClicked: {
      mutedByNetwork();
      const auto self = std::weak_ptr<OutsideScreens*>(self_);
      app_.addEventListener(rt::events::activate, "networkReturn", [self](rt::Event&) {
        const auto screens = self.lock();
        if (!screens) return;
        (*screens)->app_.removeEventListener(rt::events::activate, "networkReturn");
        (*screens)->soundBackFromNetwork();
      });
      return;
    }
    case NetworkEvent::MoreAppsClosed:
    case NetworkEvent::MoreAppsDismissed:
      soundBackFromNetwork();
      root_.vars().set(tarvexInterstitial, false);
      if (cacheMoreApps) cacheMoreApps();
      return;
    case NetworkEvent::MoreAppsListingClicked:
      mutedByNetwork();
      return;
  }
}

void OutsideScreens::moreAppsDismissed() {
  rt::debugLog(" +[EVENT]:moreAppsDismissed");
  // Shares the flag with onNextActivation: whichever runs first clears it, and the other leaves
  // the sound as it is.
  if (root_.vars().flag(KalVoranOutClick)) {
    audio_.activateSound(true);
    root_.vars().set(KalVoranOutClick, false);
  }
  if (services_.adBanner) services_.adBanner(true);
}

}  // namespace shell
