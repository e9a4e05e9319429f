/*
 * Keeps the rating counters and answers as text in one local store and asks the player through a
 * dialog taken from the art. appLaunched and countEvent raise a counter and may ask at once
 * through autoAsk. showPrompt puts the dialog up and ties its buttons to answer, which takes it
 * down, records the outcome and tells the listener. The conditions are read from the store at each
 * check, so a write counts from the next check on.
 */
#include "services/rating/stage_rating_prompt.h"

#include <charconv>

#include "runtime/debug_log.h"
#include "runtime/event.h"
#include "runtime/text_field.h"

namespace services {
namespace {

constexpr std::string_view listenerName = "StageRatingPrompt";
// These are field names in the saved store; renaming one would lose sight of what is already saved
// under it.
constexpr std::string_view launches = "launches";
constexpr std::string_view events = "events";
constexpr std::string_view postponed = "postponed";
constexpr std::string_view never = "never";
constexpr std::string_view ratedVersion = "ratedVersion";

void log(std::string_view line) {
  rt::debugLog("[rating] " + std::string(line));
}

// A path that is missing or is not a text field is skipped, so the dialog still opens without that
// text.
void setText(rt::Clip& dialog, std::string_view path, const std::string& text) {
  if (auto field = std::dynamic_pointer_cast<rt::TextField>(dialog.find(path)))
    field->setText(text);
}

}  // namespace

// The market's name is copied, so useAmazonStore can change it for this prompt and leave the
// Market as it is.
StageRatingPrompt::StageRatingPrompt(StageRatingDevice device, StageRatingSettings settings)
    : device_(device), settings_(std::move(settings)), market_(device.market.getCurrentMarket()) {}

// A dialog left on the stage would have buttons that still call into this object.
StageRatingPrompt::~StageRatingPrompt() {
  close();
}

std::vector<rt::ArtExpectation> StageRatingPrompt::artExpectations() {
  std::vector<rt::ArtExpectation> art;
  for (const auto* path :
       {"titleTxt", "messageTxt", "rateBtn.labelTxt", "laterBtn.labelTxt", "neverBtn.labelTxt"})
    art.push_back({.symbol = std::string(dialogSymbol), .path = path});
  return art;
}

void StageRatingPrompt::create(const RatingSetup& setup) {
  setup_ = setup;
}

// A missing field counts as 0. The whole text must be a non-negative int: "12" gives 12, while
// "12x", "-1" or a number too large for int is logged and gives 0.
int StageRatingPrompt::count(std::string_view field) const {
  const auto text = device_.stores.get(storeName, field);
  if (!text) return 0;
  int value = 0;
  const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
  if (error != std::errc() || end != text->data() + text->size() || value < 0) {
    log("the count \"" + std::string(field) + "\" is not a number; counted as 0");
    return 0;
  }
  return value;
}

// An unreadable count is read as 0, so this write replaces it with "1".
void StageRatingPrompt::bump(std::string_view field) {
  device_.stores.set(storeName, field, std::to_string(count(field) + 1));
}

bool StageRatingPrompt::flag(std::string_view field) const {
  return device_.stores.get(storeName, field) == "yes";
}

void StageRatingPrompt::appLaunched() {
  bump(launches);
  autoAsk();
}

void StageRatingPrompt::countEvent() {
  bump(events);
  autoAsk();
}

// Runs after the counter is stored, so the launch or event just counted already helps to meet the
// conditions.
void StageRatingPrompt::autoAsk() {
  if (autoPrompt_ && areConditionsMet()) showPrompt(setup_.texts);
}

bool StageRatingPrompt::areConditionsMet() const {
  if (flag(never) || didRateCurrentVersion()) return false;
  const auto& n = setup_.numbers;
  const bool later = flag(postponed);
  // Launches use the outer numbers and events the inner ones. With 2, 1, 0, 1 the first question
  // needs two launches and one event; after "not now" has zeroed the counts, one launch and no
  // event are enough.
  return count(launches) >= (later ? n[3] : n[0]) && count(events) >= (later ? n[2] : n[1]);
}

// A rating stored for another version compares unequal, as does a missing one, so a new version
// may ask again unless `never` is set.
bool StageRatingPrompt::didRateCurrentVersion() const {
  return device_.stores.get(storeName, ratedVersion) == settings_.version;
}

std::string StageRatingPrompt::address() const {
  const std::string& id =
      setup_.storeAppId && !setup_.storeAppId->empty() ? *setup_.storeAppId : settings_.appId;
  return storeAddress(market_, id);
}

void StageRatingPrompt::showPrompt(const RatingTexts& texts) {
  if (dialog_) return;
  auto dialog = device_.art.createClip(dialogSymbol);
  if (!dialog) {
    log("no rating dialog in the art; the player is not asked");
    return;
  }
  dialog->stop();
  dialog->setName(std::string(dialogName));
  // The scale is 1 on a stage of 1280 by 720. Each axis is scaled by itself: 1920 by 1440 gives
  // 1.5 across and 2 down.
  dialog->setScaleX(device_.stage.stageWidth() / 1280.0);
  dialog->setScaleY(device_.stage.stageHeight() / 720.0);
  setText(*dialog, "titleTxt", texts.title);
  setText(*dialog, "messageTxt", texts.message);
  setText(*dialog, "rateBtn.labelTxt", texts.rateLabel);
  setText(*dialog, "laterBtn.labelTxt", texts.laterLabel);
  setText(*dialog, "neverBtn.labelTxt", texts.neverLabel);
  for (const auto& [name, choice] :
       {std::pair{"rateBtn", Answer::Rate}, std::pair{"laterBtn", Answer::Later},
        std::pair{"neverBtn", Answer::Never}}) {
    const auto button = dialog->find(name);
    if (!button) continue;
    button->setButtonMode(true);
    // With its children out of the mouse's reach, a click on the label counts as a click on the
    // button.
    if (auto* inside = button->asContainer()) inside->setMouseChildren(false);
    // Captured by a new name: clang 14 cannot capture a structured binding.
    button->addEventListener(rt::events::click, listenerName,
                             [this, choice = choice](rt::Event&) { answer(choice); });
  }
  // Kept before the listener hears of it, so that a showPrompt called from promptShowing finds the
  // dialog up and returns.
  dialog_ = dialog;
  device_.stage.addChild(dialog);
  if (listener_) listener_->promptShowing();
}

void StageRatingPrompt::close() {
  if (!dialog_) return;
  if (auto* parent = dialog_->parent()) parent->removeChild(*dialog_);
  dialog_.reset();
}

// The dialog goes first, so a listener told below may ask again at once. `choice` is a copy and
// stays valid even if closing releases the button that was clicked.
void StageRatingPrompt::answer(Answer choice) {
  close();
  switch (choice) {
    case Answer::Rate:
      // On success openStore has already stored the version and told the listener.
      if (openStore()) break;
      [[fallthrough]];  // no store to go to: asked again later, as after "not now"
    case Answer::Later:
      // The counts start again, now towards the reminder; in one write, so that a crash never
      // leaves the counts reset without the reminder, or the other way round.
      device_.stores.change(storeName, {{std::string(launches), "0"},
                                        {std::string(events), "0"},
                                        {std::string(postponed), "yes"}});
      if (listener_) listener_->userDeclinedToRate();
      break;
    case Answer::Never:
      device_.stores.set(storeName, never, "yes");
      if (listener_) listener_->userWillNeverRate();
      break;
  }
}

// The result is dropped: a refused address is logged and leaves the counts and answers as they
// were.
void StageRatingPrompt::goToRatingPage() {
  openStore();
}

bool StageRatingPrompt::openStore() {
  const std::string url = address();
  if (!device_.opener.open(url)) {
    log("the store address \"" + url + "\" could not be opened");
    return false;
  }
  // Stored once the opener has accepted the address, so opening the page counts as rating,
  // whatever the player does there.
  device_.stores.set(storeName, ratedVersion, settings_.version);
  if (listener_) listener_->userDidRate();
  return true;
}

void StageRatingPrompt::resetConditions() {
  // In one write: a crash half way would leave some of the old conditions standing.
  static constexpr std::string_view conditions[] = {launches, events, postponed, never,
                                                    ratedVersion};
  device_.stores.change(storeName, {}, conditions);
}

}  // namespace services
