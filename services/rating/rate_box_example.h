#pragma once

#include <array>
#include <optional>
#include <string>

#include "runtime/application.h"
#include "services/rating/market.h"
#include "services/rating/rating_prompt.h"

namespace services {

struct RateBoxDevice {
  RatingPrompt& extension;  // must outlive the wrapper
  const Market& market;
  rt::Application& app;
};

// The wrapper's arguments, with the English words used where the string table has none.
struct RateBoxSettings {
  std::optional<std::string> storeAppId;
  std::string title = "RATE US";
  std::string message = "Rate and/or Comment this game if you like it!";
  std::string rateLabel = "Rate Now";
  std::string laterLabel = "Not Now";
  std::string neverLabel = "Don't ask again";
  std::array<int, 4> numbers{2, 1, 0, 1};
};

// The game's side of the rating prompt: sets the device's facility up once with the player's
// words, counts each return of the app as a launch and each title as an event, and logs the
// player's answers. Made only where ads are supported; on a device without the facility it stays
// inert and never asks.
class RateBoxExample final : private RatingListener {
 public:
  RateBoxExample(RateBoxDevice device, RateBoxSettings settings = {});
  ~RateBoxExample() override;
  RateBoxExample(const RateBoxExample&) = delete;
  RateBoxExample& operator=(const RateBoxExample&) = delete;

  // The one set up on a supported device; null when none lives.
  static RateBoxExample* instance();

  // At each showing of the title: asks when the conditions are met and the player did not rate
  // this version, then counts the showing as an event.
  void askOnTitle();

  // The dialog's words: the string table's, or the arguments' where it has none.
  const RatingTexts& texts() const { return texts_; }

  void enableInlineStoreView();
  void disableInlineStoreView();
  // False when inert.
  bool areRatingConditionsMet() const;
  // False when inert.
  bool didRateCurrentVersion() const;
  void showRatingDialog();
  void incrementEventCounter();
  void setAutoPrompt(bool on = true);
  void goToRatingPage();
  void resetRateBox();
  // Logs the did-rate and conditions answers.
  void showInfo() const;

 private:
  void userDidRate() override;
  void userDeclinedToRate() override;
  void userWillNeverRate() override;
  void promptFailedNoNetwork() override;
  void promptShowing() override;

  RateBoxDevice device_;
  RatingTexts texts_;
  bool supported_ = false;
};

}  // namespace services
