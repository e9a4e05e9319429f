/*
 * Stands between the game and a RatingPrompt: the constructor prepares the prompt once, and later
 * calls are passed on when `supported_` is set and dropped otherwise. askOnTitle reads the
 * conditions, may show the dialog with the words in `texts_`, and then counts an event. The prompt
 * reports back through the private listener methods, which just log. `current` points, without
 * owning it, to the latest supported object until that one is destroyed.
 */
#include "services/rating/rate_box_example.h"

#include "localization/translate_class.h"
#include "runtime/debug_log.h"
#include "runtime/event.h"

namespace services {
namespace {

constexpr std::string_view listenerName = "RateBoxExample";
RateBoxExample* current = nullptr;

void log(std::string_view line) {
  rt::debugLog("[RBExample] " + std::string(line));
}

// Called once the constructor has found TranslateClass::instance() to be non-null. An empty text
// counts as missing and gives `fallback`.
std::string localized(std::string_view key, const std::string& fallback) {
  auto text = localization::TranslateClass::instance()->getTxt(key);
  return text.empty() ? fallback : text;
}

}  // namespace

RateBoxExample::RateBoxExample(RateBoxDevice device, RateBoxSettings settings) : device_(device) {
  const RatingTexts given{settings.title, settings.message, settings.rateLabel, settings.laterLabel,
                          settings.neverLabel};
  // Set before the support check, so that texts() has words even on an inert object.
  texts_ = given;
  if (!device_.extension.isSupported()) {
    log("RateBox is not supported on this platform (not android or ios!)");
    return;
  }
  using T = localization::TranslateClass;
  if (T::instance()) {
    texts_ = {localized(T::IDS_TR_RATE_US, given.title),
              localized(T::IDS_TR_RATE_AND_COMMENT, given.message),
              localized(T::IDS_TR_RATE_NOW, given.rateLabel),
              localized(T::IDS_TR_NOT_NOW, given.laterLabel),
              localized(T::IDS_TR_DO_NOT_ASK_AGAIN, given.neverLabel)};
  }
  supported_ = true;
  device_.extension.create({settings.storeAppId, given, settings.numbers});
  // Only the title asks, never the facility by itself.
  device_.extension.setAutoPrompt(false);
  // Counts the start itself as a launch; the listener added next counts the activations that
  // follow.
  device_.extension.appLaunched();
  device_.app.addEventListener(rt::events::activate, listenerName,
                               [this](rt::Event&) { device_.extension.appLaunched(); });
  if (device_.market.getCurrentMarket() == "amazon") device_.extension.useAmazonStore();
  device_.extension.setListener(this);
  current = this;
}

// An inert object registered nothing, so there is nothing to undo. Otherwise the prompt holds a
// plain pointer to this object and the activate listener captures `this`, so both must be let go
// here.
RateBoxExample::~RateBoxExample() {
  if (!supported_) return;
  device_.extension.setListener(nullptr);
  device_.app.removeEventListener(rt::events::activate, listenerName);
  // If a newer object has taken `current` over, it stays in place.
  if (current == this) current = nullptr;
}

RateBoxExample* RateBoxExample::instance() {
  return current;
}

// The conditions are read before this showing is counted, so a showing helps the next one and not
// itself. With one event required, the first title cannot ask but the second can, if the launches
// suffice.
void RateBoxExample::askOnTitle() {
  if (areRatingConditionsMet() && !didRateCurrentVersion()) showRatingDialog();
  incrementEventCounter();
}

void RateBoxExample::enableInlineStoreView() {
  if (!supported_) return;
  log("Will use inline store view.");
  device_.extension.setInlineStoreView(true);
}

void RateBoxExample::disableInlineStoreView() {
  if (!supported_) return;
  log("will not use inline store view.");
  device_.extension.setInlineStoreView(false);
}

bool RateBoxExample::areRatingConditionsMet() const {
  return supported_ && device_.extension.areConditionsMet();
}

bool RateBoxExample::didRateCurrentVersion() const {
  return supported_ && device_.extension.didRateCurrentVersion();
}

void RateBoxExample::showRatingDialog() {
  if (!supported_) return;
  log("Showing dialog...");
  device_.extension.showPrompt(texts_);
}

void RateBoxExample::incrementEventCounter() {
  if (!supported_) return;
  device_.extension.countEvent();
  log("incremented event count.");
}

void RateBoxExample::setAutoPrompt(bool on) {
  if (supported_) device_.extension.setAutoPrompt(on);
}

void RateBoxExample::goToRatingPage() {
  if (supported_) device_.extension.goToRatingPage();
}

void RateBoxExample::resetRateBox() {
  if (!supported_) return;
  device_.extension.resetConditions();
  log("Reset ratebox.");
}

// Works on an inert object too and logs false twice, as both questions check `supported_`
// themselves.
void RateBoxExample::showInfo() const {
  log(std::string("did rate this=") + (didRateCurrentVersion() ? "true" : "false") +
      ",Conditions met=" + (areRatingConditionsMet() ? "true" : "false"));
}

void RateBoxExample::userDidRate() {
  log("User did rate!");
}
void RateBoxExample::userDeclinedToRate() {
  log("user declined to rate.");
}
void RateBoxExample::userWillNeverRate() {
  log("user will never rate!");
}
void RateBoxExample::promptFailedNoNetwork() {
  log("Prompt could not be shown (internet connection?)");
}
void RateBoxExample::promptShowing() {
  log("Prompt is showing");
}

}  // namespace services
