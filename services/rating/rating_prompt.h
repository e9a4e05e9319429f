#pragma once

#include <array>
#include <optional>
#include <string>

namespace services {

// The five words of the rating dialog, in the player's language.
struct RatingTexts {
  std::string title;
  std::string message;
  std::string rateLabel;
  std::string laterLabel;
  std::string neverLabel;
};

// What the rating facility is made with.
struct RatingSetup {
  std::optional<std::string> storeAppId;  // none: the facility's own idea of this app
  RatingTexts texts;
  std::array<int, 4> numbers{2, 1, 0, 1};  // what they count is the facility's business
};

// What the facility tells about the player's answer.
class RatingListener {
 public:
  virtual ~RatingListener() = default;
  virtual void userDidRate() = 0;
  virtual void userDeclinedToRate() = 0;
  virtual void userWillNeverRate() = 0;
  virtual void promptFailedNoNetwork() = 0;
  virtual void promptShowing() = 0;
};

// The platform's store-rating prompt: it keeps the counters and conditions that decide when the
// player may be asked, draws the question and leads to the store.
class RatingPrompt {
 public:
  virtual ~RatingPrompt() = default;

  // Whether this device has the facility at all.
  virtual bool isSupported() const = 0;
  // Receives the outcomes; null: none. Must outlive the facility or be unset.
  virtual void setListener(RatingListener* listener) = 0;
  // Sets it up once, before any other call below.
  virtual void create(const RatingSetup& setup) = 0;
  // On: the facility asks by itself when its conditions become met.
  virtual void setAutoPrompt(bool on) = 0;
  // One more start or return of the app.
  virtual void appLaunched() = 0;
  // Leads to the Amazon app store in place of the device's own.
  virtual void useAmazonStore() = 0;
  // Whether the store page opens inside the app.
  virtual void setInlineStoreView(bool on) = 0;
  // Whether the player may be asked now.
  virtual bool areConditionsMet() const = 0;
  // One more event of the game.
  virtual void countEvent() = 0;
  // Asks the player with these words (one question at a time).
  virtual void showPrompt(const RatingTexts& texts) = 0;
  // Opens the store's rating page at once.
  virtual void goToRatingPage() = 0;
  // Whether the player rated this version of the game.
  virtual bool didRateCurrentVersion() const = 0;
  // Forgets the counters and the player's answers.
  virtual void resetConditions() = 0;
};

}  // namespace services
