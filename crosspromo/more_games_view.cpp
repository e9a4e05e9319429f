/*
 * Runs a scrolling list by turning pointer events into recorded state, which the frame handler
 * turns into movement. The constructor builds the rows and listeners, show() attaches the skin and
 * listens on the root, and redraw() fills the rows from the model. The root's handlers note
 * positions and flags; onFrame() derives a speed from them and feeds moveStep(), which shifts the
 * container and has the recycle methods reuse rows at the ends. shiftY_, glbTop_ and the
 * container's y together describe the scroll position.
 */
#include "crosspromo/more_games_view.h"

#include <cmath>

#include "crosspromo/localization/loc_kalvoran.h"
#include "runtime/bitmap.h"
#include "runtime/debug_log.h"
#include "runtime/stage.h"
#include "runtime/text_field.h"

namespace com::kalvoran {

namespace {

constexpr std::string_view skinSymbol = "McMoreGamesAppSkin";
constexpr std::string_view rowSymbol = "McMoreGamesAppBtn";
constexpr double designWidth = 1280;
constexpr double designHeight = 960;
constexpr double containerTop = 384;
// Sets the resting place: the container's 384 and this -268 put the first row at skin y 116.
constexpr double holderY = -2 * MoreGamesView::BTN_H - 12;
constexpr int circleFrames = 20;
// More than this under the finger in a frame, and the list is moving, not being tapped.
constexpr double dragSpeed = 3;
// Nor is it a tap when the finger has slid this far since the press, however slowly.
constexpr double dragDistance = 12;

std::shared_ptr<rt::TextField> fieldOf(const rt::Container* clip, std::string_view name) {
  return clip ? std::dynamic_pointer_cast<rt::TextField>(clip->childByName(name)) : nullptr;
}

rt::Container* containerOf(const rt::Container& clip, std::string_view name) {
  const auto child = clip.childByName(name);
  return child ? child->asContainer() : nullptr;
}

// Writes a cross-promotion key into a field of the row or head, as the language now is.
void localize(const std::shared_ptr<rt::TextField>& field, std::string_view key) {
  if (auto* texts = localization::LocKALVORAN::instance(); texts && field)
    texts->locText(field, key, 1, true, ::localization::CASE_UP);
}

}  // namespace

MoreGamesView::MoreGamesView(rt::Library& art, Model model)
    : model_(std::move(model)), skin_(art.createClip(skinSymbol)) {
  if (!skin_) {
    rt::debugLog("[crosspromo] the art has no more-games screen \"" + std::string(skinSymbol) +
                 "\"");
    return;
  }
  skin_->stop();
  // Named for whoever finds them from the stage ("stage.moreGames.list.rows.row0").
  skin_->setName("moreGames");
  holder_ = std::make_shared<rt::Container>();
  holder_->setName("list");
  holder_->setY(holderY);
  container_ = std::make_shared<rt::Container>();
  container_->setName("rows");
  container_->setY(containerTop);
  holder_->addChild(container_);
  skin_->addChildAt(holder_, std::min(1, skin_->numChildren()));

  for (int i = 0; i < ROWS; ++i) {
    auto row = art.createClip(rowSymbol);
    if (!row) {
      rt::debugLog("[crosspromo] the art has no more-games row \"" + std::string(rowSymbol) + "\"");
      break;
    }
    row->stop();
    row->setName("row" + std::to_string(i));
    row->setY(i * BTN_H);
    if (auto* install = containerOf(*row, "btnInstall")) {
      install->setMouseChildren(false);
      localize(fieldOf(install, "txt"), localization::LocKALVORAN::IDS_TR_INSTALL);
    }
    localize(fieldOf(containerOf(*row, "featured"), "txt"), localization::LocKALVORAN::IDS_TR_NEW);
    // Weak, because a row holding a listener that holds the row would never be freed.
    const std::weak_ptr<rt::Clip> weakRow = row;
    row->addEventListener(
        rt::events::press, "moreGames",
        guarded([weakRow](MoreGamesView& view, rt::Event&) { view.objHit_ = weakRow; }));
    row->addEventListener(rt::events::release, "moreGames",
                          guarded([weakRow](MoreGamesView& view, rt::Event& event) {
                            if (const auto released = weakRow.lock())
                              view.onRowRelease(*released, event);
                          }));
    container_->addChild(row);
    rows_.push_back({row, i});
  }

  if (auto* head = containerOf(*skin_, "mcHead")) {
    localize(fieldOf(head, "txt"), localization::LocKALVORAN::IDS_TR_MORE_GAMES);
    if (const auto close = head->childByName("btnClose")) {
      close->setButtonMode(true);
      close->addEventListener(rt::events::release, "moreGames",
                              guarded([](MoreGamesView& view, rt::Event&) {
                                // hide() answers true only if the screen was up, so closed runs
                                // once per closing.
                                if (view.hide() && view.model_.closed) view.model_.closed();
                              }));
    }
  }
  for (const auto& [name, speed] :
       {std::pair{"btnUp", -BTN_SCROLL_SPD}, std::pair{"btnDown", BTN_SCROLL_SPD}}) {
    const auto arrow = skin_->childByName(name);
    if (!arrow) continue;
    arrow->setButtonMode(true);
    arrow->addEventListener(rt::events::press, "moreGames",
                            // Captured by a new name: clang 14 cannot capture a structured
                            // binding.
                            guarded([speed = speed](MoreGamesView& view, rt::Event& event) {
                              view.arrowSpeed_ = speed;
                              event.stopPropagation();  // an arrow starts no drag
                            }));
  }
  skin_->addEventListener(rt::events::enterFrame, "moreGames",
                          guarded([](MoreGamesView& view, rt::Event&) { view.onFrame(); }));
  skin_->setX(5000);
}

MoreGamesView::~MoreGamesView() {
  if (const auto root = root_.lock()) {
    root->removeEventListener(rt::events::press, "moreGames");
    root->removeEventListener(rt::events::move, "moreGames");
    root->removeEventListener(rt::events::release, "moreGames");
  }
  if (skin_ && skin_->parent()) skin_->parent()->removeChild(*skin_);
}

// Listeners can outlive the view, so each holds a weak pointer to self_: once the view is gone,
// lock() fails and the event is dropped. The lock keeps the pointer's cell alive, not the view.
rt::Listener MoreGamesView::guarded(std::function<void(MoreGamesView&, rt::Event&)> action) {
  return [self = std::weak_ptr<MoreGamesView*>(self_), action = std::move(action)](rt::Event& e) {
    if (const auto view = self.lock()) action(**view, e);
  };
}

// The code looks these children up by name and skips a missing one without a message, so this list
// has to follow any change of those names. The circle needs 19 frames, as onFrame() shows 1 to 19.
std::vector<rt::ArtExpectation> MoreGamesView::artExpectations() {
  std::vector<rt::ArtExpectation> art;
  for (const auto* path : {"mcHead.txt", "mcHead.btnClose", "btnUp", "btnDown"})
    art.push_back({.symbol = std::string(skinSymbol), .path = path});
  for (const auto* path : {"txtTitle", "featured.txt", "btnInstall.txt", "ico.skeleton"})
    art.push_back({.symbol = std::string(rowSymbol), .path = path});
  art.push_back(
      {.symbol = std::string(rowSymbol), .path = "loadingCircle", .leastFrames = circleFrames - 1});
  return art;
}

std::vector<std::shared_ptr<rt::Clip>> MoreGamesView::rows() const {
  std::vector<std::shared_ptr<rt::Clip>> clips;
  for (const auto& row : rows_)
    clips.push_back(row.clip);
  return clips;
}

void MoreGamesView::show(rt::Container& root) {
  if (!skin_) return;
  // Showing again on the same root adds no second set of listeners. hide() leaves them in place,
  // so root events can still arrive while the screen is hidden.
  if (const auto old = root_.lock(); old.get() != &root) {
    if (old) {
      old->removeEventListener(rt::events::press, "moreGames");
      old->removeEventListener(rt::events::move, "moreGames");
      old->removeEventListener(rt::events::release, "moreGames");
    }
    root.addEventListener(rt::events::press, "moreGames",
                          guarded([](MoreGamesView& view, rt::Event& e) { view.onRootPress(e); }));
    root.addEventListener(rt::events::move, "moreGames",
                          guarded([](MoreGamesView& view, rt::Event& e) { view.onRootMove(e); }));
    root.addEventListener(
        rt::events::release, "moreGames",
        guarded([](MoreGamesView& view, rt::Event& e) { view.onRootRelease(e); }));
    root_ = std::dynamic_pointer_cast<rt::Container>(root.weak_from_this().lock());
  }
  if (auto* texts = localization::LocKALVORAN::instance())
    texts->loadCookiesOrUseOSlangOrSetDefault();
  const rt::Stage* stage = root.stage();
  skin_->setX(0);
  skin_->setScaleX((stage ? stage->stageWidth() : designWidth) / designWidth);
  skin_->setScaleY((stage ? stage->stageHeight() : designHeight) / designHeight);
  root.addChild(skin_);
  setVisible(true);
}

bool MoreGamesView::hide() {
  const bool was = visible();
  if (!skin_ || !was) return was;
  skin_->setX(5000);
  if (skin_->parent()) skin_->parent()->removeChild(*skin_);
  setVisible(false);
  return was;
}

// The flag is not stored, since visible() goes by the skin's parent; this only stops the movement
// and ends the press.
void MoreGamesView::setVisible(bool) {
  speedY_ = 0;
  pressed_ = false;
}

bool MoreGamesView::visible() const {
  return skin_ && skin_->parent() != nullptr;
}

void MoreGamesView::redraw(int count) {
  count_ = count;
  for (auto& row : rows_)
    showRow(row, row.index);
}

void MoreGamesView::showRow(Row& row, int index) {
  // Kept even when the row ends up hidden, so that a later redraw() with a larger count fills it.
  row.index = index;
  rt::Clip& clip = *row.clip;
  const GameInfo* entry = index >= 0 && index < count_ ? model_.entry(index) : nullptr;
  if (!entry) {
    clip.setVisible(false);
    if (index >= count_ || index < 0)
      if (const auto title = fieldOf(&clip, "txtTitle")) title->setText("");
    return;
  }
  clip.setVisible(true);
  if (const auto title = fieldOf(&clip, "txtTitle")) title->setText(entry->title);
  if (const auto mark = clip.childByName("featured")) mark->setVisible(entry->featured != 0);
  auto* ico = containerOf(clip, "ico");
  const auto circle = clip.childByName("loadingCircle");
  const auto skeleton = ico ? ico->childByName("skeleton") : nullptr;
  // A recycled row still has its last entry's look, so the placeholders come back and the old icon
  // goes before the new one is considered.
  if (skeleton) skeleton->setVisible(true);
  if (circle) circle->setVisible(true);
  if (!ico) return;
  if (const auto old = ico->childByName("icon")) ico->removeChild(*old);
  if (entry->icon_loaded && entry->icon_bmp) {
    const auto box = skeleton ? skeleton->bounds(ico) : std::nullopt;
    auto icon = std::make_shared<rt::Bitmap>(entry->icon_bmp, box ? box->width() : -1,
                                             box ? box->height() : -1, true);
    icon->setName("icon");
    if (box) {
      icon->setX(box->left);
      icon->setY(box->top);
    }
    icon->setMouseEnabled(false);
    ico->addChild(icon);
    if (skeleton) skeleton->setVisible(false);
    if (circle) circle->setVisible(false);
  }
}

// Dividing by the skin's scale makes drags count in row units: on a stage 480 high the scale is
// 0.5, and a pointer at 300 gives 600. An event without a pointer leaves the last value.
double MoreGamesView::pointerY(const rt::Event& event) const {
  const auto* pointer = dynamic_cast<const rt::PointerEvent*>(&event);
  if (!pointer) return pointerY_;
  const double scale = skin_ && skin_->scaleY() != 0 ? skin_->scaleY() : 1;
  return std::trunc(pointer->stagePoint().y / scale);
}

void MoreGamesView::onRootPress(rt::Event& event) {
  pointerY_ = pointerY(event);
  if (!pressed_) pressed_ = true;
  // Makes the first frame's speed count from this press, not from the last touch; clearing
  // speedYMax_ keeps an earlier drag out of the next fling.
  lastPointerY_ = pointerY_;
  pressY_ = pointerY_;
  speedYMax_ = 0;
}

void MoreGamesView::onRootMove(rt::Event& event) {
  pointerY_ = pointerY(event);
  if (pressed_ && std::abs(pointerY_ - pressY_) > dragDistance) scrolling_ = true;
}

void MoreGamesView::onRootRelease(rt::Event& event) {
  pointerY_ = pointerY(event);
  arrowSpeed_ = 0;
  pressed_ = false;
  scrolling_ = false;
}

// Runs before the event reaches the root, whose handler clears scrolling_, so a drag can still be
// told from a tap here. A tap stops the event, and so must reset the flags itself.
void MoreGamesView::onRowRelease(const rt::Clip& row, rt::Event& event) {
  const auto hit = objHit_.lock();
  if (hit.get() != &row || scrolling_ || !visible()) return;
  const auto found =
      std::find_if(rows_.begin(), rows_.end(), [&](const Row& r) { return r.clip.get() == &row; });
  if (found == rows_.end()) return;
  const GameInfo* entry =
      found->index >= 0 && found->index < count_ ? model_.entry(found->index) : nullptr;
  if (!entry) return;
  // A copy, so the reference given to the callback stays valid even if the model changes its list
  // meanwhile.
  const GameInfo tapped = *entry;
  arrowSpeed_ = 0;
  pressed_ = false;
  scrolling_ = false;
  event.stopPropagation();
  if (model_.tapped) model_.tapped(tapped);
}

void MoreGamesView::onFrame() {
  if (!visible()) return;
  if (arrowSpeed_ != 0) speedY_ = arrowSpeed_;
  const auto up = skin_->childByName("btnUp");
  const auto down = skin_->childByName("btnDown");
  const double y = container_->y();
  if (up) up->setVisible(count_ > VISIBLE_BUTTONS_ON_SCREEN && y < containerTop);
  if (down)
    down->setVisible(count_ > VISIBLE_BUTTONS_ON_SCREEN &&
                     y > std::trunc(-BTN_H * (count_ - 9) + 153.6));

  if (++circleFrame_ >= circleFrames) circleFrame_ = 1;
  for (const auto& row : rows_) {
    const auto circle = std::dynamic_pointer_cast<rt::Clip>(row.clip->childByName("loadingCircle"));
    if (circle && circle->visible() && row.clip->visible() && circleFrame_ <= circle->totalFrames())
      circle->gotoAndStop(circleFrame_);
  }

  if (pressed_) {
    speedY_ = lastPointerY_ - pointerY_;
    lastPointerY_ = pointerY_;
    if (std::abs(speedY_) > std::abs(speedYMax_)) speedYMax_ = speedY_;
  } else {
    // Slows a held arrow too: 36 becomes 32.4, which the truncation below makes 32 pixels a frame.
    speedY_ *= 0.9;
  }
  // The order counts: the peak is taken above, used here, then halved, so an old peak fades. A
  // steady drag of 40 a frame leaves 20 for the fling; two frames of a resting finger before the
  // release leave 5.
  if (!pressed_ && pressedLastFrame_) speedY_ = speedYMax_;  // a fling
  pressedLastFrame_ = pressed_;
  speedYMax_ *= 0.5;
  if (pressed_ && std::abs(speedY_) > dragSpeed) scrolling_ = true;
  if (std::abs(speedY_) < 1) return;

  const double d = speedY_ > 0 ? 1 : -1;
  // Steps of at most one row let a single recycling per step keep up: a speed of 300 becomes 128,
  // 128 and 44.
  const int k = static_cast<int>(std::abs(speedY_) / BTN_H);
  for (int i = 0; i < k; ++i)
    moveStep(BTN_H * d);
  moveStep(std::trunc(d * (std::abs(speedY_) - BTN_H * k)));
}

// A positive m moves the rows up. shiftY_ measures the way since the last recycling; at the top of
// the list it is 256, with the container at 384. Past 256 either way two rows change ends, and
// 256, their height, is taken back.
void MoreGamesView::moveStep(double m) {
  container_->setY(container_->y() - m);
  shiftY_ -= m;
  if (count_ <= ROWS) {
    // Stops a short list where its last row ends at skin y 959. Seven entries give 203, which is
    // 53 under the resting 256, so the bottom goes from 1012 to 959. Six or fewer give more than
    // 256, and the last check below then returns them to the top.
    const double floor = (VISIBLE_BUTTONS_ON_SCREEN - count_) * BTN_H + BTN_BORDER_OFFSET;
    if (shiftY_ < floor) {
      shiftY_ = floor;
      container_->setY(floor + BTN_H);
    }
  }
  if (shiftY_ < -256) {
    recycleDown();
    shiftY_ += 256;
  }
  if (shiftY_ > 256) {
    recycleUp();
    shiftY_ -= 256;
  }
}

void MoreGamesView::recycleUp() {
  // At the top there is nothing to bring in, so the container is put back; 512 less the caller's
  // 256 leaves the resting 256.
  if (glbTop_ <= 0) {
    container_->setY(containerTop);
    shiftY_ = 512;
    return;
  }
  for (int twice = 0; twice < 2; ++twice) {
    --glbTop_;
    Row row = rows_.back();
    rows_.pop_back();
    row.clip->setY(row.clip->y() - ROWS * BTN_H);
    showRow(row, glbTop_);
    // Put back only now: row is a copy, and showRow() has just set the index that onRowRelease()
    // looks up.
    rows_.insert(rows_.begin(), row);
  }
}

void MoreGamesView::recycleDown() {
  // No entry lies beyond the last row. The limit puts the last bottom at 959: for 20 entries it is
  // -1333, and 2560 - 1333 - 268 = 959. The -512 becomes -256 in the caller.
  if (ROWS + glbTop_ >= count_) {
    shiftY_ = -512;
    const double lowest = -BTN_H * (count_ - 9) + BTN_BORDER_OFFSET;
    if (container_->y() < lowest) container_->setY(lowest);
    return;
  }
  for (int twice = 0; twice < 2; ++twice) {
    ++glbTop_;
    Row row = rows_.front();
    rows_.erase(rows_.begin());
    row.clip->setY(row.clip->y() + ROWS * BTN_H);
    // The last row's entry is glbTop_ + ROWS - 1. It may pass the end: with 12 entries the second
    // row moved gets index 12, and showRow() hides it.
    showRow(row, glbTop_ + 10);
    rows_.push_back(row);
  }
}

}  // namespace com::kalvoran
