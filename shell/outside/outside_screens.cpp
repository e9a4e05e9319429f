#include "shell/outside/outside_screens.h"

#include "runtime/debug_log.h"
#include "runtime/event.h"
#include "shell/audio/game_audio.h"

namespace shell {

namespace {

constexpr std::string_view returning = "outsideReturn";

}  // namespace

OutsideScreens::OutsideScreens(rt::Application& app, rt::Clip& root, GameAudio& audio)
    : app_(app), root_(root), audio_(audio) {
  root_.vars().set(KalVoranOutClick, false);
  root_.vars().set(tarvexSoundOff, false);
  root_.vars().set(tarvexInterstitial, false);
}

OutsideScreens::~OutsideScreens() {
  app_.removeEventListener(rt::events::activate, returning);
}

void OutsideScreens::btnLinkHandler(rt::Event* click) {
  rt::debugLog("more games");
  if (click) click->stopImmediatePropagation();
  if (services_.adBanner) services_.adBanner(false);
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
  app_.removeEventListener(rt::events::activate, returning);
  if (!root_.vars().flag(KalVoranOutClick)) return;
  const bool resumePanelUp = services_.resumeOn && services_.resumeOn();
  if (!resumePanelUp) audio_.activateSound(true);
  root_.vars().set(KalVoranOutClick, false);
}

void OutsideScreens::moreAppsDismissed() {
  rt::debugLog(" +[EVENT]:moreAppsDismissed");
  if (root_.vars().flag(KalVoranOutClick)) {
    audio_.activateSound(true);
    root_.vars().set(KalVoranOutClick, false);
  }
  if (services_.adBanner) services_.adBanner(true);
}

}  // namespace shell
