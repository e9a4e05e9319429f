/*
 * Builds the interstitial from plain shapes and text fields, back to front, since later children
 * are drawn over earlier ones. create makes the object, and build adds the backdrop, the card and
 * the close button in that order. showCountdown and showCloseLive then switch between the button's
 * two looks, so they need the parts buildClose makes. Positions are worked out once from the size
 * given to create; another stage size needs a new card.
 */
#include "services/second_network/house_card.h"

#include <string>

namespace services {
namespace {

constexpr double kCloseSize = 120;
constexpr double kCloseMargin = 30;

std::shared_ptr<rt::Shape> box(rt::Container& parent, double left, double top, double width,
                               double height, std::uint32_t colour, double alpha = 1) {
  return parent.addChild(std::make_shared<rt::Shape>(
      rt::Shape::Kind::Rectangle, rt::Rect::fromSize(left, top, width, height), colour, alpha));
}

std::shared_ptr<rt::Shape> disc(rt::Container& parent, double left, double top, double width,
                                double height, std::uint32_t colour, double alpha = 1) {
  return parent.addChild(std::make_shared<rt::Shape>(
      rt::Shape::Kind::Ellipse, rt::Rect::fromSize(left, top, width, height), colour, alpha));
}

std::shared_ptr<rt::TextField> label(rt::Container& parent, double left, double top, double width,
                                     double height, std::string text, double size,
                                     std::uint32_t colour, bool bold = true) {
  auto field = std::make_shared<rt::TextField>(width, height);
  field->setX(left);
  field->setY(top);
  field->setFormat({.size = size, .bold = bold, .color = colour, .align = rt::TextAlign::Centre});
  field->setMultiline(true);
  field->setWordWrap(true);
  field->setText(std::move(text));
  // Text takes no mouse input, so it does not get in the way of what it labels.
  field->setMouseEnabled(false);
  return parent.addChild(field);
}

}  // namespace

std::shared_ptr<HouseCard> HouseCard::create(double width, double height) {
  // std::make_shared cannot reach the private constructor, so the pointer takes over a plain new.
  std::shared_ptr<HouseCard> card(new HouseCard());
  card->build(width, height);
  return card;
}

void HouseCard::build(double width, double height) {
  setName(kName);
  // The backdrop takes every tap that misses the card, so none reaches the game below.
  box(*this, 0, 0, width, height, 0xFFE6B3);
  // Even discs run along the top and odd ones along the bottom, with sizes cycling through 60, 85
  // and 110. The last at the top, i = 6, spans 880 to 940, while on a 1280 wide stage the close
  // button starts at 1130.
  for (int i = 0; i < 8; ++i) {  // none behind the close button
    const double size = 60 + 25 * (i % 3);
    disc(*this, 40 + i * 140, i % 2 ? height - 130 - 10 * (i % 3) : 40 + 10 * (i % 3), size, size,
         i % 2 ? 0xFFC98A : 0xFFD9A6);
  }
  buildCard(width, height);
  buildClose(width);
  // Starts in the waiting look with an empty label, until the owner gives the seconds.
  showCountdown(0);
}

void HouseCard::buildCard(double width, double height) {
  card_ = addChild(std::make_shared<rt::Container>());
  card_->setName(kCardName);
  // Makes the card a single mouse target, so a tap on any shape in it is the card's own click,
  // which the owner listens for.
  card_->setMouseChildren(false);
  card_->setButtonMode(true);
  const double cardWidth = 820, cardHeight = 540;
  // On a 1280 by 720 stage this puts the card at 230, 90. The shapes below are placed from that
  // corner.
  card_->setX((width - cardWidth) / 2);
  card_->setY((height - cardHeight) / 2);
  auto& c = *card_;
  // The order matters: the shadow lies at the back, then a frame reaching 8 past each side, then
  // the face that leaves the frame's edge showing, then the title band.
  box(c, 8, 12, cardWidth, cardHeight, 0x8A4B22, 0.35);  // shadow
  box(c, -8, -8, cardWidth + 16, cardHeight + 16, 0xE86A33);
  box(c, 0, 0, cardWidth, cardHeight, 0xFFFBF2);
  box(c, 0, 0, cardWidth, 120, 0xE86A33);
  label(c, 0, 18, cardWidth, 90, "Brisolde", 68, 0xFFFFFF);

  // A cake on a plate.
  disc(c, 50, 400, 320, 60, 0xD9D2C5);
  disc(c, 70, 405, 280, 42, 0xFFFFFF);
  box(c, 100, 300, 220, 120, 0xF7A8C4);
  box(c, 100, 350, 220, 16, 0xFFF1E0);
  disc(c, 100, 280, 220, 44, 0xFFC2D8);
  disc(c, 185, 238, 50, 50, 0xD62839);
  disc(c, 198, 246, 14, 12, 0xFF8A95);
  box(c, 207, 190, 6, 50, 0x3E8E41);

  label(c, 390, 170, 400, 170, "Cook, bake and decorate yummy treats!", 40, 0x5A3A22);
  // The darker ellipse lies 8 lower than the one drawn over it and shows as a rim beneath.
  disc(c, 440, 380, 300, 110, 0x2E9E4A);
  disc(c, 440, 372, 300, 110, 0x3DBB5B);
  label(c, 440, 392, 300, 80, "Play!", 52, 0xFFFFFF);
}

void HouseCard::buildClose(double width) {
  close_ = addChild(std::make_shared<rt::Container>());
  close_->setName(kCloseName);
  close_->setMouseChildren(false);
  close_->setX(width - kCloseMargin - kCloseSize);
  close_->setY(kCloseMargin);
  auto& c = *close_;
  disc(c, -6, -6, kCloseSize + 12, kCloseSize + 12, 0xFFFFFF);
  // Both faces fill the same circle, and the two show methods keep exactly one of them visible.
  waitingFace_ = disc(c, 0, 0, kCloseSize, kCloseSize, 0xA8A8A8);
  liveFace_ = disc(c, 0, 0, kCloseSize, kCloseSize, 0xE8453C);
  closeLabel_ = label(c, 0, 18, kCloseSize, 90, "", 64, 0xFFFFFF);
}

// Zero or less gives an empty label. Also undoes showCloseLive, as it sets each property that one
// changes.
void HouseCard::showCountdown(int seconds) {
  waitingFace_->setVisible(true);
  liveFace_->setVisible(false);
  close_->setButtonMode(false);
  closeLabel_->setText(seconds > 0 ? std::to_string(seconds) : "");
}

void HouseCard::showCloseLive() {
  waitingFace_->setVisible(false);
  liveFace_->setVisible(true);
  close_->setButtonMode(true);
  closeLabel_->setText("X");
}

}  // namespace services
