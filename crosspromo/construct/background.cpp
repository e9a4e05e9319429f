#include "crosspromo/construct/background.h"

#include "crosspromo/construct/load_thumb.h"
#include "runtime/shape.h"

namespace com::kalvoran {

namespace {

double designWidth(bool horizontal) {
  return horizontal ? LoadThumb::backgroundLong : LoadThumb::backgroundShort;
}

double designHeight(bool horizontal) {
  return horizontal ? LoadThumb::backgroundShort : LoadThumb::backgroundLong;
}

}  // namespace

std::shared_ptr<Background> Background::create(rt::WebClient& web, std::string_view type,
                                               const std::string& address) {
  auto background = std::make_shared<Background>(type == "horizontal");
  background->load_ =
      LoadThumb::load(web, address, background->image_, true, background->horizontal_);
  return background;
}

Background::Background(bool horizontal)
    : horizontal_(horizontal), image_(std::make_shared<rt::Container>()) {
  auto size = std::make_shared<rt::Shape>(
      rt::Shape::Kind::Rectangle,
      rt::Rect{0, 0, designWidth(horizontal), designHeight(horizontal)});
  size->setVisible(false);
  addChild(std::move(size));
  image_->setName("image");
  addChild(image_);
}

Background::~Background() {
  load_.cancel();
}

void Background::fit(double width, double height) {
  setScaleX(width / designWidth(horizontal_));
  setScaleY(height / designHeight(horizontal_));
}

}  // namespace com::kalvoran
