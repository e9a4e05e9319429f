/*
 * Shows a policy text in a scrolling panel and swaps it for the downloaded page. make checks the
 * art, then the constructor lays out the cached or built-in text and starts the download; received
 * tests the result before setText shows and caches it. show and hide put the panel on the stage
 * and take it off. A press sets pressing_, each frame then moves text and thumb by the pointer's
 * travel, and a release on the stage ends it. setText renews the scroll range in stops_ with each
 * new text.
 */
#include "services/privacy/privacy_policy.h"

#include <utility>

#include "runtime/debug_log.h"
#include "runtime/event.h"
#include "runtime/text/rich_text.h"
#include "runtime/text/valid_utf8.h"
#include "services/privacy/default_policy.h"

namespace privacy {
namespace {

constexpr std::string_view kLoadError = "[errorPrivacyLoad]:";
// Tall enough to lay out the whole policy before it is measured.
constexpr double kLayoutHeight = 15000;
// The stage height at which the panel has scale 1.
constexpr double kDesignHeight = 768;
// The longest page the panel takes: twice what the cache keeps, far more than a policy needs.
// Laying out a page costs more than its length, all of it in one frame: 100 KB hold the game
// for a second, a megabyte from a broken server for most of a minute.
constexpr std::size_t kLongestPage = 128 * 1024;

std::shared_ptr<const rt::StyleSheet> linkStyle() {
  auto sheet = std::make_shared<rt::StyleSheet>();
  sheet->setStyle("a", rt::TextStyle{.color = PrivacyPolicy::kLinkColour, .bold = true});
  return sheet;
}

// A page is shown only as the rich-text reader understands it, and only as valid UTF-8.
bool readable(const std::string& page, const rt::StyleSheet& sheet, double size) {
  // NUL needs its own test because it is valid UTF-8. A page that validUtf8 returns changed had
  // bad bytes.
  if (page.find('\0') != std::string::npos || rt::validUtf8(page) != page) return false;
  return rt::parseRichText(page, &sheet, size).has_value();
}

}  // namespace

std::unique_ptr<PrivacyPolicy> PrivacyPolicy::make(const PrivacyPolicyDevice& device,
                                                   std::string pageUrl) {
  auto panel = device.art.createClip(panelSymbol);
  auto text = panel ? std::dynamic_pointer_cast<rt::TextField>(panel->find("txt")) : nullptr;
  // The constructor and the drag use all three parts without checking them, so a panel lacking one
  // is refused here.
  if (!text || !panel->find("btnScroll") || !panel->find("btnClose")) {
    rt::debugLog("[privacy] no privacy panel in the art; no policy shown");
    return nullptr;
  }
  return std::unique_ptr<PrivacyPolicy>(
      new PrivacyPolicy(device, std::move(pageUrl), std::move(panel), std::move(text)));
}

std::vector<rt::ArtExpectation> PrivacyPolicy::artExpectations() {
  std::vector<rt::ArtExpectation> art;
  for (const auto* path : {"txt", "btnScroll", "btnClose"})
    art.push_back({.symbol = std::string(panelSymbol), .path = path});
  return art;
}

PrivacyPolicy::PrivacyPolicy(const PrivacyPolicyDevice& device, std::string pageUrl,
                             std::shared_ptr<rt::Clip> panel, std::shared_ptr<rt::TextField> text)
    : pointer_(device.pointer),
      web_(device.web),
      opener_(device.opener),
      cache_(device.files),
      pageUrl_(std::move(pageUrl)),
      panel_(std::move(panel)),
      text_(std::move(text)),
      thumb_(panel_->find("btnScroll")),
      closeButton_(panel_->find("btnClose")),
      linkStyle_(linkStyle()) {
  panel_->stop();
  panel_->setName("privacyPolicy");
  panel_->setVisible(false);
  closeButton_->setButtonMode(true);
  panel_->addEventListener(rt::events::enterFrame, "privacyDrag",
                           [this](rt::Event&) { dragStep(); });
  // The text's place in the art is its highest stop, read before any drag moves it.
  stops_.top = static_cast<int>(text_->y());
  // Stands when the built-in policy is empty and setText returns early; otherwise setText works it
  // out again.
  stops_.bottom = ScrollStops::bottomFor(text_->textHeight());
  if (auto cached = cache_.read(); cached && !cached->empty()) {
    setText(*cached, true);
  } else {
    // Not kept, so the built-in text never lands in the cache as if it had been downloaded.
    setText(std::string(defaultPolicy()), false);
  }
  // Started last, so a result finds the panel set up and a text already in place.
  download();
}

PrivacyPolicy::~PrivacyPolicy() {
  // The request and the stage's listener both call back into this object, so both end with it. A
  // stage the panel was first shown on must still exist here.
  request_.cancel();
  if (releaseStage_) releaseStage_->removeEventListener(rt::events::release, "privacyRelease");
}

void PrivacyPolicy::download() {
  request_ = web_.get(pageUrl_, [this](rt::WebResult result) { received(result); });
}

void PrivacyPolicy::received(const rt::WebResult& result) {
  if (!result.ok()) {
    rt::debugLog(std::string(kLoadError) + " GET " + pageUrl_ + ": " + result.failure);
    return;
  }
  if (result.body.empty()) return;
  // The length is tested before the parse, so an oversized page is turned away without being read
  // through.
  if (result.body.size() > kLongestPage) {
    rt::debugLog(std::string(kLoadError) + " GET " + pageUrl_ + ": the page is " +
                 std::to_string(result.body.size()) + " bytes, more than the panel takes (" +
                 std::to_string(kLongestPage) + "); the policy shown stays");
    return;
  }
  if (!readable(result.body, *linkStyle_, text_->format().size)) {
    rt::debugLog(std::string(kLoadError) + " GET " + pageUrl_ +
                 ": the page is not readable text; the policy shown stays");
    return;
  }
  setText(result.body, true);
}

void PrivacyPolicy::setText(const std::string& html, bool keep) {
  if (html.empty()) return;
  text_->setFieldSize(text_->fieldWidth(), kLayoutHeight);
  text_->setStyleSheet(linkStyle_);
  text_->setHtmlText(html);
  // The result is not needed: a text that could not be cached is still shown.
  if (keep) cache_.write(html);
  const double height = text_->textHeight() + ScrollStops::kEndMargin;
  text_->setFieldSize(text_->fieldWidth(), height);
  // The text's position is left alone; the next drag step clamps it to the new range.
  stops_.bottom = ScrollStops::bottomFor(text_->textHeight());
}

void PrivacyPolicy::show(rt::Stage& stage) {
  // The handlers are added once, at the first show. Release is heard on the stage, so letting go
  // outside the panel also ends the drag.
  if (!releaseStage_) {
    panel_->addEventListener(rt::events::press, "privacyPress",
                             [this](rt::Event& event) { pressed(event); });
    stage.addEventListener(rt::events::release, "privacyRelease",
                           [this](rt::Event&) { pressing_ = false; });
    releaseStage_ = &stage;
  }
  if (panel_->parent() == &stage) {
    stage.bringToTop(*panel_);
  } else {
    if (panel_->parent()) panel_->parent()->removeChild(*panel_);
    stage.addChild(panel_);
  }
  panel_->setX(stage.stageWidth() / 2.0);
  panel_->setY(stage.stageHeight() / 2.0);
  panel_->setVisible(true);
  // The height sets both axes, which keeps the panel's proportions: a stage 1152 high gives 1.5.
  const double scale = stage.stageHeight() / kDesignHeight;
  panel_->setScaleX(scale);
  panel_->setScaleY(scale);
}

void PrivacyPolicy::hide() {
  // Ends a drag in progress, so the frame handler leaves the text where it is.
  pressing_ = false;
  if (panel_->parent()) panel_->parent()->removeChild(*panel_);
  panel_->setVisible(false);
}

bool PrivacyPolicy::openLink(std::string_view url) {
  return opener_.open(url);
}

void PrivacyPolicy::pressed(rt::Event& event) {
  // The scene beneath never sees a press on the panel.
  event.stopPropagation();
  // The drag measures from this point; without it the first step would jump by the distance from
  // the last drag.
  if (const auto* pointerEvent = dynamic_cast<const rt::PointerEvent*>(&event))
    lastPointerY_ = pointerEvent->stagePoint().y;
  // The button acts on the press itself and starts no drag.
  if (onCloseButton(event.targetObject())) {
    hide();
    return;
  }
  pressing_ = true;
}

void PrivacyPolicy::dragStep() {
  if (!pressing_) return;
  const double pointerY = pointer_.position().y;
  // Only the travel since the last frame counts: a pointer going from 300 to 280 moves the text up
  // by 20.
  const double dy = pointerY - lastPointerY_;
  // Updated even when a stop holds the text, so turning back moves it at once instead of first
  // making up the overshoot.
  lastPointerY_ = pointerY;
  // Screen units onto panel units, unchanged: the text follows the finger closely enough.
  const double y = stops_.clamp(text_->y() + dy);
  text_->setY(y);
  thumb_->setY(stops_.thumbY(y));
}

bool PrivacyPolicy::onCloseButton(const rt::DisplayObject* target) const {
  // The target may be art inside the button, so the walk goes up through its parents. Meeting the
  // panel first means the press was elsewhere; a null target gives false.
  for (const rt::DisplayObject* object = target; object; object = object->parent()) {
    if (object == closeButton_.get()) return true;
    if (object == panel_.get()) return false;
  }
  return false;
}

}  // namespace privacy
