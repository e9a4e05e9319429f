#pragma once

#include <memory>
#include <string>

#include "runtime/container.h"
#include "runtime/shape.h"
#include "runtime/text_field.h"

namespace services {

// The house interstitial: Brisolde's own card over the whole stage, with a big round close
// button at the top right that first counts down and then lets the child out. It only draws;
// what a tap does is up to its owner.
class HouseCard final : public rt::Container {
 public:
  // Instance names, for tests and the driver.
  static constexpr const char* kName = "secondNetworkInterstitial";
  static constexpr const char* kCardName = "card";
  static constexpr const char* kCloseName = "btnClose";

  // A card covering `width` × `height`, its close button counting down.
  static std::shared_ptr<HouseCard> create(double width, double height);

  // The part a tap on which opens the store page.
  rt::Container& card() const { return *card_; }
  // The close button, 120 px across at the top right.
  rt::Container& closeButton() const { return *close_; }

  // What the close button shows: the seconds to wait, then "X".
  const std::string& closeText() const { return closeLabel_->text(); }

  // Greys the close button out with the seconds still to wait.
  void showCountdown(int seconds);
  // Turns the close button red with its cross, and gives it the hand cursor.
  void showCloseLive();

 private:
  HouseCard() = default;
  void build(double width, double height);
  void buildCard(double width, double height);
  void buildClose(double width);

  std::shared_ptr<rt::Container> card_;
  std::shared_ptr<rt::Container> close_;
  std::shared_ptr<rt::Shape> waitingFace_;
  std::shared_ptr<rt::Shape> liveFace_;
  std::shared_ptr<rt::TextField> closeLabel_;
};

}  // namespace services
