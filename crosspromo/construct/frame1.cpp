#include "crosspromo/construct/frame1.h"

#include "crosspromo/construct/load_thumb.h"
#include "runtime/event.h"

namespace com::kalvoran {

std::shared_ptr<Frame1> Frame1::create(rt::WebClient& web, const std::string& address,
                                       BannerGame game, double size, Calls calls) {
  auto frame = std::make_shared<Frame1>(std::move(game), size, std::move(calls));
  const std::weak_ptr<Frame1> weak = frame;
  frame->load_ = LoadThumb::load(web, address, frame->thumb_, false, false, size, [weak] {
    if (const auto icon = weak.lock()) icon->arrived();
  });
  return frame;
}

Frame1::Frame1(BannerGame game, double size, Calls calls)
    : game_(std::move(game)),
      size_(size),
      calls_(std::move(calls)),
      thumb_(std::make_shared<rt::Container>()) {
  thumb_->setName("thumb");
  thumb_->setButtonMode(true);
  addChild(thumb_);
  addEventListener(rt::events::release, "bannerIcon", [this](rt::Event&) {
    if (calls_.tapped) calls_.tapped(game_);
  });
}

Frame1::~Frame1() {
  load_.cancel();
}

bool Frame1::shows(const BannerGame& game) const {
  return game.campaignId == game_.campaignId && game.gameId == game_.gameId;
}

void Frame1::resize(double size) {
  size_ = size;
  if (const auto bitmap = picture()) bitmap->setSize(size, size);
}

std::shared_ptr<rt::Bitmap> Frame1::picture() const {
  for (const auto& child : thumb_->children()) {
    if (auto bitmap = std::dynamic_pointer_cast<rt::Bitmap>(child)) return bitmap;
  }
  return nullptr;
}

void Frame1::arrived() {
  // It may have been resized while the picture was on its way.
  resize(size_);
  if (calls_.loaded) calls_.loaded(*this);
}

}  // namespace com::kalvoran
