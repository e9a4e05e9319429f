#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/art_expectation.h"
#include "runtime/clip.h"
#include "runtime/device/url_opener.h"
#include "runtime/library.h"
#include "runtime/stage.h"
#include "runtime/storage/local_stores.h"
#include "services/rating/market.h"
#include "services/rating/rating_prompt.h"

namespace services {

struct StageRatingDevice {
  rt::Stage& stage;
  const rt::Library& art;
  rt::LocalStores& stores;  // the store "rating" keeps the counters and answers
  rt::UrlOpener& opener;
  const Market& market;  // whose store "rate now" opens
};

struct StageRatingSettings {
  std::string appId;    // this game's id at the store, when create() is given none or ""
  std::string version;  // a rating counts for this version only
};

// The rating prompt of the desktop: the game draws the question over the stage (a card with five
// stars and three big buttons) and keeps its counters in the crash-safe store "rating", so that
// they and the player's answers outlive the run.
//
// The four numbers of create() count, in order:
//   0. launches before the player is first asked;
//   1. events (showings of the title) before the player is first asked;
//   2. events after "not now" before the player is asked again;
//   3. launches after "not now" before the player is asked again.
// "Rate now" opens the store page and stops the questions for this version; "not now" starts
// the counts again; "don't ask again" stops them for good.
class StageRatingPrompt final : public RatingPrompt {
 public:
  static constexpr std::string_view dialogSymbol = "RatingDialog";
  static constexpr std::string_view dialogName = "ratingDialog";  // on the stage
  static constexpr std::string_view storeName = "rating";

  StageRatingPrompt(StageRatingDevice device, StageRatingSettings settings);
  ~StageRatingPrompt() override;

  // What the dialog needs of the art.
  static std::vector<rt::ArtExpectation> artExpectations();

  bool isSupported() const override { return true; }
  void setListener(RatingListener* listener) override { listener_ = listener; }
  void create(const RatingSetup& setup) override;
  void setAutoPrompt(bool on) override { autoPrompt_ = on; }
  void appLaunched() override;
  void useAmazonStore() override { market_ = "amazon"; }
  // The desktop has no store view of its own: the page always opens outside the game.
  void setInlineStoreView(bool on) override { inlineStoreView_ = on; }
  bool areConditionsMet() const override;
  void countEvent() override;
  // Nothing when a question is up already or the art has no dialog (logged).
  void showPrompt(const RatingTexts& texts) override;
  void goToRatingPage() override;
  bool didRateCurrentVersion() const override;
  void resetConditions() override;

  // The dialog on the stage; null when none is up.
  const std::shared_ptr<rt::Clip>& dialog() const { return dialog_; }
  // The address "rate now" opens.
  std::string address() const;
  bool inlineStoreView() const { return inlineStoreView_; }

 private:
  enum class Answer { Rate, Later, Never };
  void answer(Answer choice);
  void close();
  // Opens the store page and counts this version as rated; false (logged) when refused.
  bool openStore();
  int count(std::string_view field) const;
  void bump(std::string_view field);
  bool flag(std::string_view field) const;
  void autoAsk();

  StageRatingDevice device_;
  StageRatingSettings settings_;
  RatingListener* listener_ = nullptr;
  RatingSetup setup_;
  std::string market_;
  bool autoPrompt_ = false;
  bool inlineStoreView_ = false;
  std::shared_ptr<rt::Clip> dialog_;
};

}  // namespace services
