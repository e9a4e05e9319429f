/*
 * Shows the current language and opens a grid of language buttons above it. Pointer events on the
 * picker set selectPopUpShow_, and the enter-frame handler follows it with the grid's alpha and
 * visibility and the picker's frame. A click on a button runs the callback, which in Localization
 * comes back through redrawChosenLang, and then closes the grid. A button's place and its click
 * both rest on its index in languages_.
 */
#include "localization/mc_combo_box.h"

#include <cmath>

#include "localization/case_modes.h"
#include "localization/text_localizer.h"
#include "runtime/debug_log.h"
#include "runtime/event.h"
#include "runtime/stage.h"
#include "runtime/text_field.h"

namespace localization {

namespace {

constexpr double gridWidth = 150;
constexpr double rowHeight = 30;
constexpr double firstRowY = -26;
constexpr double fadeStep = 0.5;
constexpr double buttonNameSize = 12;
constexpr double chosenNameSize = 20;

std::shared_ptr<rt::TextField> fieldOf(const rt::Container& clip, std::string_view name) {
  return std::dynamic_pointer_cast<rt::TextField>(clip.childByName(name));
}

std::shared_ptr<rt::Clip> clipOf(const rt::Container& clip, std::string_view name) {
  return std::dynamic_pointer_cast<rt::Clip>(clip.childByName(name));
}

// Shows the flag labelled `label`; false when the flag has no such frame.
bool showFlag(rt::Clip* flag, const std::string& label) {
  if (!flag || !flag->frameOf(label)) return false;
  flag->gotoAndStop(label);
  return true;
}

}  // namespace

McComboBox::McComboBox(rt::Library& library, TextFieldLocalizer& localizer, ChangeLang changeLang,
                       int columns, std::string_view alignment)
    : library_(library),
      localizer_(localizer),
      changeLang_(std::move(changeLang)),
      columns_(std::max(columns, 1)),
      centred_(alignment != TextFieldLocalizer::MENU_ALIGNMENT_LEFT),
      view_(library.createClip(baseSymbol)) {
  // Without the art view_ and popUp_ stay null and no listener is set; addLang and
  // redrawChosenLang test view_ before they touch either.
  if (!view_) {
    rt::debugLog("[localization] the art has no language picker \"" + std::string(baseSymbol) +
                 "\"");
    return;
  }
  view_->stop();
  if (auto flag = clipOf(*view_, "flag")) flag->setMouseEnabled(false);
  if (auto name = fieldOf(*view_, "txt")) name->setMouseEnabled(false);
  popUp_ = std::make_shared<rt::Container>();
  popUp_->setName("popUp");
  popUp_->setAlpha(0);
  popUp_->setVisible(false);
  view_->addChild(popUp_);
  view_->setButtonMode(true);

  view_->addEventListener(rt::events::rollOver, "picker", guarded([](McComboBox& box, rt::Event&) {
                            box.selectPopUpShow_ = true;
                          }));
  view_->addEventListener(rt::events::rollOut, "picker", guarded([](McComboBox& box, rt::Event&) {
                            box.selectPopUpShow_ = false;
                          }));
  // A tap on the picker when the pointer was already there (a finger that came back).
  view_->addEventListener(rt::events::press, "picker", guarded([](McComboBox& box, rt::Event&) {
                            box.selectPopUpShow_ = true;
                          }));
  view_->addEventListener(rt::events::enterFrame, "picker",
                          guarded([](McComboBox& box, rt::Event&) { box.onEnterFrame(); }));
  // Fitting reads the fields' scale on the display, which can change when the picker is placed.
  view_->addEventListener(rt::events::addedToStage, "picker",
                          guarded([](McComboBox& box, rt::Event& event) {
                            // Only the picker's own arrival, not that of a button in it.
                            if (event.target() == box.view_.get()) box.localizer_.redrawAreas();
                          }));
}

McComboBox::~McComboBox() = default;

rt::Listener McComboBox::guarded(std::function<void(McComboBox&, rt::Event&)> action) {
  // The listener holds a weak pointer to self_, which dies with the picker, so a listener left on
  // the art does nothing afterwards. The first * gives the stored McComboBox*, the second the
  // picker.
  return [self = std::weak_ptr<McComboBox*>(self_), action = std::move(action)](rt::Event& event) {
    if (const auto box = self.lock()) action(**box, event);
  };
}

void McComboBox::addLang(const LocLanguage& language) {
  if (!view_) return;
  const auto button = library_.createClip(buttonSymbol);
  if (!button) {
    rt::debugLog("[localization] the art has no language button \"" + std::string(buttonSymbol) +
                 "\"");
    return;
  }
  // Taken once the button is known to exist, so a missing button leaves no gap in the grid. The
  // click listener keeps this index, not a reference, since a growing vector moves its elements.
  const std::size_t index = languages_.size();
  languages_.push_back(language);
  button->stop();
  button->setName(language.iconLabel());
  const auto name = fieldOf(*button, "txt");
  const auto flag = clipOf(*button, "flag");
  // The mask takes the pointer for the whole button.
  if (name) name->setMouseEnabled(false);
  if (flag) flag->setMouseEnabled(false);
  if (name) localizer_.writeInArea(name, language.longName(), 1, buttonNameSize);

  if (const auto mask = button->childByName("msk")) {
    // The button holds the mask and the mask its listeners, so a strong pointer here would close a
    // circle and keep the button alive.
    const std::weak_ptr<rt::Clip> weakButton = button;
    const auto showFrame = [weakButton](int frame) {
      const auto shown = weakButton.lock();
      if (shown && shown->currentFrame() != frame) shown->gotoAndStop(frame);
    };
    mask->setButtonMode(true);
    mask->addEventListener(rt::events::rollOver, "language",
                           [showFrame](rt::Event&) { showFrame(2); });
    mask->addEventListener(rt::events::rollOut, "language",
                           [showFrame](rt::Event&) { showFrame(1); });
    mask->addEventListener(
        rt::events::click, "language",
        guarded([index](McComboBox& box, rt::Event&) { box.choose(box.languages_[index]); }));
  } else {
    rt::debugLog("[localization] the language button has no \"msk\" to take the pointer");
  }

  // A language without a frame of its own gets the neutral flag, and is logged even when that one
  // is found.
  if (!showFlag(flag.get(), language.iconLabel())) {
    showFlag(flag.get(), std::string(neutralFlag));
    rt::debugLog("[!!!LOCALISATION ERROR!!!] the flag clip is missing the flag \"" +
                 language.iconLabel() + "\"");
  }

  // With 3 columns, index 4 gives row 1, column 1. For centred buttons 40 wide, x is (150 - 120) /
  // 2 + 40 = 55 and y is -26 - 30 = -56. The constructor raises columns_ to at least 1, so the
  // division is defined.
  const auto i = static_cast<int>(index);
  const int row = i / columns_;
  const int column = i - columns_ * row;
  const auto box = button->bounds();
  const int width = box ? static_cast<int>(box->width()) : 0;
  button->setX(centred_ ? (gridWidth - columns_ * width) / 2 + column * width : column * width);
  button->setY(firstRowY - row * rowHeight);
  popUp_->addChildAt(button, 0);
}

void McComboBox::redrawChosenLang(const LocLanguage& language) {
  if (!view_) return;
  showFlag(clipOf(*view_, "flag").get(), language.iconLabel());
  if (const auto name = fieldOf(*view_, "txt")) {
    name->setY(0);
    localizer_.writeInArea(name, upperCased(language.longName()), 1, chosenNameSize);
  }
}

void McComboBox::onEnterFrame() {
  if (!view_->visible()) return;
  if (selectPopUpShow_) {
    popUp_->setVisible(true);
    if (popUp_->alpha() < 1) popUp_->setAlpha(std::min(1.0, popUp_->alpha() + fadeStep));
  } else {
    // Alpha is tested before it is changed: closing goes from 1 to 0.5, then to 0, and the grid is
    // hidden on the frame after that. Until then the picker stays on frame 2.
    if (popUp_->alpha() > 0) {
      popUp_->setAlpha(std::max(0.0, popUp_->alpha() - fadeStep));
    } else {
      popUp_->setVisible(false);
    }
  }
  const int frame = popUp_->visible() ? 2 : 1;
  if (view_->currentFrame() != frame) view_->gotoAndStop(frame);
}

void McComboBox::choose(const LocLanguage& language) {
  // A copy: the change re-fits the names, and the language must stay whole meanwhile.
  const LocLanguage chosen = language;
  // The change runs while the grid is still open; the grid then closes at once, without a fade.
  // Clearing the flag keeps the next frame from opening it again before another roll-over or
  // press.
  if (changeLang_) changeLang_(chosen);
  popUp_->setAlpha(0);
  popUp_->setVisible(false);
  selectPopUpShow_ = false;
}

}  // namespace localization
