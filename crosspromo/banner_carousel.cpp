/*
 * Shows a banner of other games and keeps the next one ready behind it. Data and icons come in two
 * pairs: prepare() fills the next pair, and build(), run by a timer that show() starts, moves it
 * into the shown pair, draws it as a row or a carousel, and asks the client for another set. In
 * the carousel, the clip's frames, its arrows and arriving pictures all lead to
 * showNextBannerIcon(), which swaps icon and name and reports the game. Callbacks hold a weak
 * pointer to self_, so those that fire after the carousel is destroyed do nothing.
 */
#include "crosspromo/banner_carousel.h"

#include <algorithm>
#include <chrono>

#include "crosspromo/banner_layout.h"
#include "crosspromo/localization/loc_kalvoran.h"
#include "localization/case_modes.h"
#include "runtime/debug_log.h"
#include "runtime/event.h"
#include "runtime/shape.h"
#include "runtime/text_field.h"
#include "runtime/web/url.h"

namespace com::kalvoran {

namespace {

using namespace std::chrono_literals;

// A banner request builds after the caller has returned, and after what it does next.
constexpr auto showDelay = 100ms;
constexpr double nameSize = 15;

// A decoration over the banner lets taps through to what lies below it.
void letTapsThrough(const std::shared_ptr<rt::DisplayObject>& object) {
  // Null is accepted, so the result of a child lookup can be passed in directly.
  if (!object) return;
  object->setMouseEnabled(false);
  if (auto* container = object->asContainer()) container->setMouseChildren(false);
}

void playFromStart(const std::shared_ptr<rt::DisplayObject>& object) {
  if (auto* clip = object ? object->asClip() : nullptr) clip->gotoAndPlay(1);
}

void stopClip(const std::shared_ptr<rt::DisplayObject>& object) {
  if (auto* clip = object ? object->asClip() : nullptr) clip->stop();
}

std::string impressionId(const BannerGame& game) {
  return std::to_string(game.campaignId) + "_" + std::to_string(game.gameId);
}

}  // namespace

BannerCarousel::BannerCarousel(KalVoran& client, const ClientDevice& device,
                               std::function<void()> hideMoreGames)
    : client_(client), device_(device), hideMoreGames_(std::move(hideMoreGames)) {}

BannerCarousel::~BannerCarousel() {
  dropShownIcons();
  clean();
}

std::vector<rt::ArtExpectation> BannerCarousel::artExpectations() {
  std::vector<rt::ArtExpectation> art;
  for (const auto* path : {"btnRight", "btnLeft", "txt", "icoCont"})
    art.push_back({.symbol = std::string(clipSymbol), .path = path});
  return art;
}

void BannerCarousel::prepare(const BannerSet& set) {
  dataNextLoaded_ = set;
  // Not the final size: both layouts resize an icon before showing it.
  const double size = client_.bannerVersion() == 1 ? placement_.thumb_size : iconSize;
  if (!set.games) return;
  for (const auto& game : *set.games)
    iconsNext_.push_back(makeIcon(game, size));
}

void BannerCarousel::backgrounds(const std::string& horizontal, const std::string& vertical) {
  bgH_ = Background::create(device_.web, "horizontal", horizontal);
  bgV_ = Background::create(device_.web, "vertical", vertical);
}

void BannerCarousel::show(BannerPlacement placement) {
  // This comes before the new placement is stored and leaves the prepared set alone, which the
  // coming build needs.
  if (back_) hide();
  placement_ = std::move(placement);
  const auto self = std::weak_ptr<BannerCarousel*>(self_);
  // The build reads placement_ when the timer fires, so two requests within the delay both build
  // at the later placement.
  device_.clock.setTimeout(showDelay, [self] {
    if (const auto carousel = self.lock()) (*carousel)->build();
  });
}

void BannerCarousel::build() {
  // The placement holds its parent weakly; the lock keeps the parent alive until the build is
  // done.
  const auto parent = placement_.parent.lock();
  if (!parent) {
    rt::debugLog("[crosspromo] banner: the place it was asked for is gone; nothing shown");
  } else if (dataNextLoaded_ && dataNextLoaded_->games && !dataNextLoaded_->games->empty()) {
    // The carousel clip survives from build to build and may still hold an old icon. It has to
    // come off while icons_ still lists it, before the assignment below.
    dropShownIcons();
    dataLoaded_ = std::move(dataNextLoaded_);
    // A moved-from optional still counts as holding a value, so without the reset the next request
    // would take this set for a new one.
    dataNextLoaded_.reset();
    icons_ = std::move(iconsNext_);
    iconsNext_.clear();
    if (client_.bannerVersion() == 1) {
      constructV1(*parent);
    } else {
      constructV2(*parent);
    }
  }
  // Reached in every case, even when the parent is gone or no set was ready. A first request
  // without a set shows nothing but fetches one for the request after it.
  client_.getCampaign();
}

std::shared_ptr<rt::Container> BannerCarousel::makeBack() {
  auto back = std::make_shared<rt::Container>();
  back->setName(std::string(backName));
  back->setX(placement_.x);
  back->setY(placement_.y);
  back->setVisible(true);
  thumbsContainer_ = std::make_shared<rt::Container>();
  thumbsContainer_->setName(std::string(contentName));
  thumbsContainer_->setX(placement_.cont_x);
  thumbsContainer_->setY(placement_.cont_y);
  thumbsContainer_->addChild(std::make_shared<rt::Shape>(
      rt::Shape::Kind::Rectangle, rt::Rect{0, 0, placement_.cont_width, placement_.cont_height},
      0x000000, 0));
  back->addChild(thumbsContainer_);
  return back;
}

void BannerCarousel::constructV2(rt::Container& parent) {
  // Takes the kept clip out of the old container before it goes into the new one.
  clean();
  back_ = makeBack();
  parent.addChild(back_);
  // If the clip cannot be made, banner_ stays null, the steps below show no game, and the next
  // build tries again.
  if (!banner_) banner_ = makeCarouselClip();
  if (banner_) {
    placeCarousel();
    back_->addChild(banner_);
  }
  // A new build reports its games afresh. Index 0 with step 0 below then shows the first game.
  bannerAlreadySendedImpressions_.clear();
  time_.reset();
  iconInxNow_ = 0;
  showNextBannerIcon(0, true);
}

std::shared_ptr<rt::Clip> BannerCarousel::makeCarouselClip() {
  if (!device_.art) return nullptr;
  auto clip = device_.art->createClip(clipSymbol);
  if (!clip) return nullptr;  // the library has said so
  clip->setName(std::string(clipName));
  const auto self = std::weak_ptr<BannerCarousel*>(self_);
  // A missing arrow is logged and skipped; the other one still gets its listener.
  for (const auto& [name, step] : {std::pair{"btnRight", 1}, std::pair{"btnLeft", -1}}) {
    const auto button = clip->childByName(name);
    if (!button) {
      rt::debugLog(std::string("[crosspromo] banner: the carousel has no ") + name);
      continue;
    }
    button->setButtonMode(true);
    // Captured by a new name: clang 14 cannot capture a structured binding.
    button->addEventListener(rt::events::press, "carousel", [self, step = step](rt::Event&) {
      if (const auto carousel = self.lock()) (*carousel)->arrow(step);
    });
  }
  letTapsThrough(clip->childByName("bee"));
  letTapsThrough(clip->childByName("fx"));
  if (const auto holder = clip->childByName("icoCont"); holder && holder->asContainer())
    letTapsThrough(holder->asContainer()->childByName("osv"));
  const auto caption = std::dynamic_pointer_cast<rt::TextField>(clip->childByName("txtMG"));
  if (auto* texts = localization::LocKALVORAN::instance(); caption && texts)
    texts->locText(caption, localization::LocKALVORAN::IDS_TR_MORE_GAMES, 1, true,
                   ::localization::CASE_UP);
  // Added once, when the clip is made, since later builds reuse the clip along with its listeners.
  clip->addEventListener(rt::events::enterFrame, "carousel", [self](rt::Event&) {
    if (const auto carousel = self.lock()) (*carousel)->onFrame();
  });
  return clip;
}

void BannerCarousel::placeCarousel() {
  const CarouselSpot spot = carouselSpot(placement_, client_.bannerAlign());
  banner_->setScaleX(spot.scaleX);
  banner_->setScaleY(spot.scaleY);
  // A coordinate the layout leaves out keeps the clip where it stands, which may be its place from
  // an earlier build.
  if (spot.x) banner_->setX(*spot.x);
  if (spot.y) banner_->setY(*spot.y);
}

void BannerCarousel::onFrame() {
  if (client_.appDeactivatedNow() || !banner_ || !banner_->visible() || !banner_->parent() ||
      !banner_->onStage())
    return;
  // The nominal length of a frame, not a measured one: about 0.0333 s at 30 frames a second. The
  // small addend keeps the division finite at a frame rate of 0.
  const double dt = 1 / (device_.frameRate + 0.001);
  if (time_.frame(dt)) showNextBannerIcon(1);
}

void BannerCarousel::arrow(int step) {
  time_.pause();
  showNextBannerIcon(step);
}

std::shared_ptr<rt::DisplayObject> BannerCarousel::part(std::string_view name) const {
  return banner_ ? banner_->childByName(name) : nullptr;
}

void BannerCarousel::showNextBannerIcon(int step, bool overlay) {
  if (!banner_ || !dataLoaded_ || !dataLoaded_->games || dataLoaded_->games->empty()) return;
  const auto& games = *dataLoaded_->games;
  // Step 0 is the first showing or a redraw of the current game; stepping to another game leaves
  // these two animations running as they are.
  if (step == 0 && part("bee")) {
    playFromStart(part("bee"));
    playFromStart(part("fx"));
  }
  const int count = static_cast<int>(games.size());
  // Steps are -1, 0 or 1, so running past an end lands on the opposite one. With three games, 2 +
  // 1 becomes 0 and 0 - 1 becomes 2.
  iconInxNow_ += step;
  if (iconInxNow_ >= count) iconInxNow_ = 0;
  if (iconInxNow_ < 0) iconInxNow_ = count - 1;
  const BannerGame& game = games[static_cast<std::size_t>(iconInxNow_)];

  std::shared_ptr<Frame1> icon;
  // The loop goes through all icons without stopping at a match, so that none of the others stays
  // on display. If several show this game the last one is used; if none does, the name changes
  // without a picture.
  for (const auto& each : icons_) {
    if (auto* parent = each->parent()) parent->removeChild(*each);
    if (each->shows(game)) icon = each;
  }

  if (const auto name = std::dynamic_pointer_cast<rt::TextField>(part("txt"))) {
    std::string upper = ::localization::upperCased(game.name);
    if (auto* texts = localization::LocKALVORAN::instance()) {
      texts->writeInArea(name, std::move(upper), 1, nameSize);
    } else {
      name->setText(std::move(upper));
    }
  }
  sendImpression(game);

  const auto holder = part("icoCont");
  auto* icons = holder ? holder->asContainer() : nullptr;
  if (icon && icons) {
    // The icon may have been made at a version-1 thumbnail size.
    icon->resize(iconSize);
    icons->addChild(icon);
  }
  // The icon has just been added to the same holder, so the overlay is raised above it before it
  // plays.
  if (const auto osv = icons ? icons->childByName("osv") : nullptr; osv && overlay) {
    icons->bringToTop(*osv);
    playFromStart(osv);
  }
}

void BannerCarousel::sendImpression(const BannerGame& game) {
  const std::string id = impressionId(game);
  auto& sent = bannerAlreadySendedImpressions_;
  // The carousel comes round to the same games and redraws them when pictures arrive; an id
  // already listed, such as "12_7", is not sent again.
  if (std::find(sent.begin(), sent.end(), id) != sent.end()) return;
  sent.push_back(id);
  rt::debugLog("\t\t[banner Impression GAME_ID]:" + id);
  // The ids of the device and the server stay out of the log.
  rt::debugLog("\t\t[banner Impression url]:" +
               rt::buildUrl(device_.path.url(), "sendData/impression"));
  client_.impressionBannerV2(game);
}

void BannerCarousel::iconLoadedUpdBanner(Frame1& icon) {
  // Also ends the call for a version-1 banner, where the carousel clip is either not made or off
  // its parent.
  if (!banner_ || !banner_->visible() || !banner_->parent()) return;
  // The next set's icons arrive while a banner is up: they would start its animations over.
  const bool shown = std::any_of(icons_.begin(), icons_.end(),
                                 [&icon](const auto& each) { return each.get() == &icon; });
  if (shown) showNextBannerIcon(0, false);
}

void BannerCarousel::constructV1(rt::Container& parent) {
  clean();
  // Reports the whole set at once, though at most three icons are placed. build() has made sure
  // that the games are there.
  client_.impressionBannerV1(*dataLoaded_->games);
  const IconRow row = iconRow(placement_);
  // Kept in the placement so that prepare() can make the icons of the following set at this size.
  placement_.thumb_size = row.thumbSize;
  for (const auto& icon : icons_)
    icon->resize(row.thumbSize);

  back_ = makeBack();
  const bool known = placement_.type == "horizontal" || placement_.type == "vertical";
  // Any type other than "horizontal" picks the vertical picture here, so `known` must be tested
  // before it is used. Index 0 puts the picture beneath the icons.
  const auto& background = placement_.type == "horizontal" ? bgH_ : bgV_;
  if (known && background) back_->addChildAt(background, 0);
  // Five icons give k = 2, 1, 0 and a single one just 0. With none, k starts at -1 and the loop
  // does not run, which needs the cast to int before the subtraction.
  for (int k = std::min<int>(2, static_cast<int>(icons_.size()) - 1); k >= 0; --k) {
    const auto& icon = icons_[static_cast<std::size_t>(k)];
    const rt::Point spot = iconSpot(placement_, row, k);
    icon->setX(spot.x);
    icon->setY(spot.y);
    thumbsContainer_->addChild(icon);
  }
  if (known) {
    parent.addChild(back_);
  } else {
    rt::debugLog(
        "KalVoran.construct: You need enter a valid type, it can be 'horizontal' or "
        "'vertical'.");
    // The container was filled but not added to the parent, so here it is just forgotten.
    clean();
  }
  for (const auto& each : {bgH_, bgV_}) {
    if (each) each->fit(placement_.width, placement_.height);
  }
}

void BannerCarousel::hide() {
  if (hideMoreGames_) hideMoreGames_();
  dataLoaded_.reset();
  // Must precede the clear, because it finds the icons through icons_. The set and icons prepared
  // for the next banner are left as they are.
  dropShownIcons();
  icons_.clear();
  stopClip(part("bee"));
  stopClip(part("fx"));
  clean();
}

std::shared_ptr<Frame1> BannerCarousel::makeIcon(const BannerGame& game, double size) {
  const auto self = std::weak_ptr<BannerCarousel*>(self_);
  Frame1::Calls calls{
      .tapped =
          [self](const BannerGame& tapped) {
            if (const auto carousel = self.lock()) (*carousel)->client_.bannerClick(tapped);
          },
      .loaded =
          [self](Frame1& icon) {
            if (const auto carousel = self.lock()) (*carousel)->iconLoadedUpdBanner(icon);
          },
  };
  return Frame1::create(device_.web, device_.path.icon(game.icon), game, size, std::move(calls));
}

void BannerCarousel::dropShownIcons() {
  for (const auto& icon : icons_) {
    if (auto* parent = icon->parent()) parent->removeChild(*icon);
  }
}

void BannerCarousel::clean() {
  if (back_) {
    // Each piece is removed only if it still belongs to this container, as removal goes through
    // the parent. banner_ itself is not reset, which is what lets the next build reuse the clip.
    if (thumbsContainer_ && thumbsContainer_->parent() == back_.get())
      back_->removeChild(*thumbsContainer_);
    if (banner_ && banner_->parent() == back_.get()) back_->removeChild(*banner_);
    if (auto* parent = back_->parent()) parent->removeChild(*back_);
  }
  // With back_ empty a further call has nothing to remove, so the build, hide and destructor paths
  // can each call this without checking first.
  back_.reset();
  thumbsContainer_.reset();
}

}  // namespace com::kalvoran
