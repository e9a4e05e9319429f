/*
 * Runs the dialog as one clip with two panels, of which the resume panel or the leave panel is
 * shown at a time. Application events lead to `onDeactivate` or `checkKeypress`, which put the
 * clip on the stage and then choose the panel. Arriving on the stage triggers `onAdded`, which
 * lays out the dialog and hides the ad banner; leaving it triggers `onRemoved`, which brings the
 * ad banner back. Both ways of closing therefore only need `takeOff`. `resumeOn_` records which
 * panel a tap on the shade is meant for.
 */
#include "shell/leave/leave_ui.h"

#include <array>

#include "runtime/debug_log.h"
#include "runtime/event.h"
#include "runtime/text_field.h"

namespace shell {

namespace {

// All listeners here carry this one name, so wiring the same event again does not stack a second
// call, and the destructor can remove them by event and name.
constexpr std::string_view listenerName = "leaveui";
constexpr std::string_view preloaderActive = "preloaderActive";
constexpr std::string_view tarvexInterstitial = "tarvexInterstitial";

// The panels' texts: where each stands, its key, and how it is fitted.
struct PanelText {
  // A dotted path from the dialog's clip: in "leave_ui.leaveui_yes.yes_txt" it runs through the
  // panel and the button to the field.
  std::string_view path;
  std::string_view key;
  int maxLine;
  std::string_view toCase;
};
constexpr std::array<PanelText, 4> panelTexts = {{
    {"resume_ui.resume_txt", "IDS_TR_TAP_HERE_TO_RESUME", 2, "caseUpFirst"},
    {"leave_ui.leave_txt", "IDS_TR_LEAVE_THE_GAME", 2, "caseUpFirst"},
    {"leave_ui.leaveui_yes.yes_txt", "IDS_TR_YES", 1, "caseUp"},
    {"leave_ui.leaveui_no.no_txt", "IDS_TR_NO", 1, "caseUp"},
}};

// The banner's place in the art, which the dialog's ratios scale.
constexpr LeaveUi::BannerArea designBanner{.x = 230,
                                           .y = 459,
                                           .width = 800,
                                           .height = 270,
                                           .contX = 64,
                                           .contY = 12,
                                           .contWidth = 724,
                                           .contHeight = 248,
                                           .thumbSize = 235};

// A press anywhere on `object` runs `run`, once however often it is wired.
void onClick(rt::DisplayObject& object, rt::Listener run) {
  object.addEventListener(rt::events::click, listenerName, std::move(run));
}

// With its children off, the button itself is pressed and not the text inside it. A button absent
// from the art is skipped.
void makeButton(const std::shared_ptr<rt::DisplayObject>& button) {
  if (!button) return;
  button->setButtonMode(true);
  if (auto* inside = button->asContainer()) inside->setMouseChildren(false);
}

}  // namespace

LeaveUi::LeaveUi(Device device, rt::Clip& root, Host host, int width, int height)
    : device_(device), root_(root), host_(std::move(host)) {
  stageWidth_ = device_.stage.stageWidth();
  stageHeight_ = device_.stage.stageHeight();
  // A missing side follows from the other in the art's proportions, rounded down. On a stage 1000
  // wide with neither side given, the width is 900 and the height 900 * 765 / 1269, so 542. When
  // both are given they are taken as they are, and the two ratios may differ.
  if (width == 0 && height == 0) {
    width = int(stageWidth_ * 0.9);
    height = int(double(width) * designHeight / designWidth);
  } else if (height == 0) {
    height = int(double(width) * designHeight / designWidth);
  } else if (width == 0) {
    width = int(double(designWidth) * height / designHeight);
  }
  width_ = width;
  height_ = height;
  widthRatio_ = double(width_) / designWidth;
  heightRatio_ = double(height_) / designHeight;

  auto& app = device_.app;
  // Keys get a listener of their own because `checkKeypress` needs the event, which `handler`
  // discards.
  app.addEventListener(rt::events::keyDown, listenerName,
                       [self = std::weak_ptr<LeaveUi*>(self_)](rt::Event& event) {
                         if (const auto ui = self.lock()) (*ui)->checkKeypress(event);
                       });
  app.addEventListener(rt::events::deactivate, listenerName, handler(&LeaveUi::onDeactivate));
  app.addEventListener(rt::events::exiting, listenerName, handler(&LeaveUi::onExiting));
  app.addEventListener(rt::events::activate, listenerName, handler(&LeaveUi::onActivate));

  clip_ = device_.art.createClip(symbol);
  if (!clip_) {
    rt::debugLog("[leaveui] no dialog in the art; the game is left and resumed without it");
    return;
  }
  // The clip and its panels rest on their current frames; showing and hiding is done by visibility
  // and by adding the clip to the stage.
  clip_->stop();
  clip_->setName(std::string(name));
  clip_->setVisible(false);
  resumePanel_ = clip_->find("resume_ui");
  leavePanel_ = clip_->find("leave_ui");
  for (const auto& panel : {resumePanel_, leavePanel_}) {
    if (!panel) continue;
    if (auto* timeline = dynamic_cast<rt::Clip*>(panel.get())) timeline->stop();
    // The ratios scale the panels and not the clip, so positions inside the clip stay in stage
    // units. `onAdded` relies on this for the shade and must scale the banner's area itself.
    panel->setScaleX(widthRatio_);
    panel->setScaleY(heightRatio_);
    panel->setVisible(false);
  }
  for (const auto& text : panelTexts) {
    if (auto field = std::dynamic_pointer_cast<rt::TextField>(clip_->find(text.path)))
      device_.localizer.locTx(field, text.key, text.maxLine, true, text.toCase);
  }
  makeButton(clip_->find("leave_ui.leaveui_yes"));
  makeButton(clip_->find("leave_ui.leaveui_no"));
  // This button needs no click listener of its own: a tap on it counts as a tap on the resume
  // panel, which `displayResumeUi` wires as a whole.
  makeButton(clip_->find("resume_ui.leaveui_yes"));
  // A tap beside the resume panel resumes as well: the child taps anywhere.
  if (const auto shade = clip_->find("shade")) onClick(*shade, handler(&LeaveUi::resumeIfUp));
  clip_->addEventListener(rt::events::addedToStage, listenerName, handler(&LeaveUi::onAdded));
  clip_->addEventListener(rt::events::removedFromStage, listenerName, handler(&LeaveUi::onRemoved));
}

LeaveUi::~LeaveUi() {
  auto& app = device_.app;
  for (const auto type :
       {rt::events::keyDown, rt::events::deactivate, rt::events::exiting, rt::events::activate})
    app.removeEventListener(type, listenerName);
  if (clip_) {
    // Dropped before the clip is taken off, so that the removal does not run `onRemoved` and call
    // the host during destruction.
    clip_->removeEventListener(rt::events::removedFromStage, listenerName);
    if (auto* parent = clip_->parent()) parent->removeChild(*clip_);
  }
}

// Six entries in all: the four texts, which also cover the leave panel's buttons by their paths,
// then the resume button and the shade, which hold no text.
std::vector<rt::ArtExpectation> LeaveUi::artExpectations() {
  std::vector<rt::ArtExpectation> art;
  for (const auto& text : panelTexts)
    art.push_back({.symbol = std::string(symbol), .path = std::string(text.path)});
  art.push_back({.symbol = std::string(symbol), .path = "resume_ui.leaveui_yes"});
  art.push_back({.symbol = std::string(symbol), .path = "shade"});
  return art;
}

void LeaveUi::onDeactivate() {
  auto& flags = root_.vars();
  // Both flags must exist on the root, whatever their values; otherwise a loss of focus neither
  // mutes the game nor shows the panel.
  if (!flags.has(tarvexInterstitial) || !flags.has(preloaderActive)) return;
  // With `tarvexInterstitial` set, this loss of focus passes quietly and the flag is cleared
  // below, so the next one shows the panel. `preloaderActive` is only read here and goes on
  // excusing losses until something else clears it.
  if (!flags.flag(tarvexInterstitial) && !flags.flag(preloaderActive)) {
    sound(false);
    putOnTop();
    displayResumeUi();
  }
  // An expected outside screen excuses exactly one loss of focus.
  if (flags.flag(tarvexInterstitial)) flags.set(tarvexInterstitial, false);
}

void LeaveUi::onExiting() {
  sound(false);
}

void LeaveUi::checkKeypress(rt::Event& event) {
  const auto* key = dynamic_cast<const rt::KeyEvent*>(&event);
  if (!key) return;
  switch (key->key()) {
    case rt::Key::Back:
      event.preventDefault();  // the back key asks; it does not end the app by itself
      putOnTop();
      displayLeaveUi();
      break;
    case rt::Key::Menu:
      putOnTop();
      displayLeaveUi();
      break;
    case rt::Key::Search:
      break;
    case rt::Key::Other:
      sound(false);
      break;
  }
}

// The announcement goes out before anything changes, so its listeners still find `resumeOn()` as
// it was. A leave panel that was open gives way to this one.
void LeaveUi::displayResumeUi() {
  announce(LEAVEUI_RESUME_OPEN);
  if (leavePanel_) leavePanel_->setVisible(false);
  if (resumePanel_) {
    resumePanel_->setVisible(true);
    // Wired at every opening; the shared listener name keeps one tap from resuming twice.
    onClick(*resumePanel_, handler(&LeaveUi::resumeCallBack));
  }
  resumeOn_ = true;
}

// The listener holds only a weak reference to `self_`, which the dialog alone owns. A clip or
// application that keeps the listener after the dialog has died then calls nothing.
rt::Listener LeaveUi::handler(void (LeaveUi::*run)()) const {
  return [self = std::weak_ptr<LeaveUi*>(self_), run](rt::Event&) {
    if (const auto ui = self.lock()) ((*ui)->*run)();
  };
}

// The guard keeps a stray tap from answering the leave question, which needs a yes or a no.
void LeaveUi::resumeIfUp() {
  if (resumeOn_) resumeCallBack();
}

// Listeners hear of the closing while the panel is still up. Taking the clip off then brings the
// ad banner back through `onRemoved`, and the sound returns last.
void LeaveUi::resumeCallBack() {
  announce(LEAVEUI_RESUME_CLOSE);
  if (resumePanel_) resumePanel_->setVisible(false);
  takeOff();
  resumeOn_ = false;
  sound(true);
}

void LeaveUi::displayLeaveUi() {
  announce(LEAVEUI_LEAVE_OPEN);
  if (const auto yes = clip_ ? clip_->find("leave_ui.leaveui_yes") : nullptr)
    onClick(*yes, handler(&LeaveUi::leave));
  if (const auto no = clip_ ? clip_->find("leave_ui.leaveui_no") : nullptr)
    onClick(*no, handler(&LeaveUi::closewin));
  if (leavePanel_) leavePanel_->setVisible(true);
  if (resumePanel_) resumePanel_->setVisible(false);
  // From here a tap on the shade does nothing, since `resumeIfUp` checks this flag.
  resumeOn_ = false;
}

void LeaveUi::leave() {
  device_.app.exit();
}

// Unlike the resume panel, this one announces its closing after the dialog has left the stage.
void LeaveUi::closewin() {
  takeOff();
  resumeOn_ = false;
  announce(LEAVEUI_LEAVE_CLOSE);
}

void LeaveUi::onAdded() {
  clip_->setVisible(true);
  // Centres the dialog with the stage size read at construction: a width of 900 on a stage of 1000
  // gives x = 50.
  clip_->setX((stageWidth_ - width_) / 2);
  clip_->setY((stageHeight_ - height_) / 2);
  // The shade covers the whole stage, so that a tap beside the dialog never reaches the game.
  if (const auto shade = clip_->find("shade")) {
    // The shade lies inside the clip, so the clip's offset is taken back: at x = 50 the shade goes
    // to -50, the stage's left edge.
    shade->setX(-clip_->x());
    shade->setY(-clip_->y());
    // The bounds are measured in the shade's own coordinates, so a scale set at an earlier showing
    // does not distort them. A shade 200 wide on a stage of 1000 gets a scale of 5; an empty one
    // is left alone, as it would divide by zero.
    if (const auto own = shade->bounds(shade.get()); own && own->width() > 0 && own->height() > 0) {
      shade->setScaleX(stageWidth_ / own->width());
      shade->setScaleY(stageHeight_ / own->height());
    }
  }
  // Runs each time the dialog arrives on the stage, so the host is asked again with the same
  // parent and area.
  if (host_.showBanner) {
    const double wr = widthRatio_;
    const double hr = heightRatio_;
    const auto& d = designBanner;
    // Horizontal values take the width ratio and vertical ones the height ratio; the square
    // thumbnail follows the width. At a width of 900 the ratio is about 0.709, which moves x from
    // 230 to about 163.
    host_.showBanner(clip_, {.x = d.x * wr,
                             .y = d.y * hr,
                             .width = d.width * wr,
                             .height = d.height * hr,
                             .contX = d.contX * wr,
                             .contY = d.contY * hr,
                             .contWidth = d.contWidth * wr,
                             .contHeight = d.contHeight * hr,
                             .thumbSize = d.thumbSize * wr});
  }
  if (host_.adsSupported && host_.adsSupported() && host_.adBanner) host_.adBanner(false);
}

void LeaveUi::onRemoved() {
  clip_->setVisible(false);
  if (host_.adsSupported && host_.adsSupported() && host_.adBanner) host_.adBanner(true);
}

void LeaveUi::putOnTop() {
  if (clip_) device_.stage.addChild(clip_);
}

// Does nothing when the clip has no parent, so it may be called when the dialog is already off.
void LeaveUi::takeOff() {
  if (!clip_) return;
  if (auto* parent = clip_->parent()) parent->removeChild(*clip_);
}

void LeaveUi::sound(bool on) {
  if (host_.activateSound) host_.activateSound(on);
}

void LeaveUi::announce(std::string_view type) {
  // The event lives only for this dispatch, so a listener must not keep a reference to it.
  rt::Event event(type);
  dispatchEvent(event);
}

}  // namespace shell
