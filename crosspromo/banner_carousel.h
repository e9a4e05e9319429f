#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "crosspromo/answers.h"
#include "crosspromo/banner_placement.h"
#include "crosspromo/carousel_time.h"
#include "crosspromo/construct/background.h"
#include "crosspromo/construct/frame1.h"
#include "crosspromo/kal_voran.h"
#include "runtime/art_expectation.h"
#include "runtime/clip.h"
#include "runtime/container.h"

namespace com::kalvoran {

// The banner of the maker's other games inside a rectangle of a game screen. Version 2 (the
// default) is a carousel of one game at a time, its icon and its name, stepping every 5 s and
// on its arrows; version 1 shows three icons on a background picture. A tap on an icon is a
// tap on the game (KalVoran::bannerClick).
//
// Each banner request shows the set prepared by the one before it (or the auth answer's), 100 ms
// after it is made, and asks for the next. Every game of a build is reported once, when it is
// first shown. Everything runs on the game thread; the carousel counts its time in the frames
// of its clip, so it stands still while the app is in the background or the banner is off the
// display.
class BannerCarousel final : public BannerSets {
 public:
  // The carousel clip of the art, made once and reused by every version-2 build.
  static constexpr std::string_view clipSymbol = "McKalvoranBanner";
  // The names the banner's pieces go by on the display.
  static constexpr std::string_view backName = "kalvoranBanner";
  static constexpr std::string_view contentName = "thumbsContainer";
  static constexpr std::string_view clipName = "banner";
  // A version-2 icon's size.
  static constexpr double iconSize = 140;

  // Lives on `client` and its `device`, which outlive it; `hideMoreGames` hides the more-games
  // screen (a hidden banner hides it too).
  BannerCarousel(KalVoran& client, const ClientDevice& device, std::function<void()> hideMoreGames);
  // Takes its banner off the display.
  ~BannerCarousel() override;
  BannerCarousel(const BannerCarousel&) = delete;
  BannerCarousel& operator=(const BannerCarousel&) = delete;

  // The set for the next banner; its icons start loading and join those gathered so far.
  void prepare(const BannerSet& set) override;
  // The version-1 backgrounds, loading from these addresses.
  void backgrounds(const std::string& horizontal, const std::string& vertical) override;

  // A banner request: hides a banner that is up, keeps the placement, and 100 ms later builds
  // the prepared set's banner (when there is one) and asks for the next set.
  void show(BannerPlacement placement);
  // Takes the banner off the display, forgets its set and icons, and hides the more-games
  // screen. The carousel clip is kept for the next build.
  void hide();
  // An icon's picture arrived: when it is one of the banner's, the carousel shows its current
  // game again, without the overlay.
  void iconLoadedUpdBanner(Frame1& icon);

  // What the carousel needs of the art; its caption, overlay and animations it does without.
  static std::vector<rt::ArtExpectation> artExpectations();

 private:
  void build();
  void constructV2(rt::Container& parent);
  void constructV1(rt::Container& parent);
  // A container at the placement with a new content box (thumbsContainer_) in it.
  std::shared_ptr<rt::Container> makeBack();
  std::shared_ptr<rt::Clip> makeCarouselClip();
  void placeCarousel();
  // Steps the carousel by `step` (0: the current game again) and shows that game.
  void showNextBannerIcon(int step, bool overlay = true);
  void sendImpression(const BannerGame& game);
  void onFrame();
  void arrow(int step);
  std::shared_ptr<Frame1> makeIcon(const BannerGame& game, double size);
  // Takes every shown icon off its parent.
  void dropShownIcons();
  // Takes the banner off the display and forgets it.
  void clean();
  std::shared_ptr<rt::DisplayObject> part(std::string_view name) const;

  KalVoran& client_;
  const ClientDevice& device_;
  std::function<void()> hideMoreGames_;

  BannerPlacement placement_;
  std::optional<BannerSet> dataNextLoaded_;
  std::optional<BannerSet> dataLoaded_;
  std::vector<std::shared_ptr<Frame1>> iconsNext_;
  std::vector<std::shared_ptr<Frame1>> icons_;
  std::shared_ptr<Background> bgH_;
  std::shared_ptr<Background> bgV_;

  std::shared_ptr<rt::Container> back_;
  std::shared_ptr<rt::Container> thumbsContainer_;
  std::shared_ptr<rt::Clip> banner_;
  int iconInxNow_ = 0;
  CarouselTime time_;
  // "campaign_game" of every game reported in this build.
  std::vector<std::string> bannerAlreadySendedImpressions_;
  std::shared_ptr<BannerCarousel*> self_ = std::make_shared<BannerCarousel*>(this);
};

}  // namespace com::kalvoran
