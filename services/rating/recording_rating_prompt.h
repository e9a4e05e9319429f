#pragma once

#include <string>
#include <vector>

#include "services/rating/rating_prompt.h"

namespace services {

// The test twin: answers as it is told and keeps every call, by name, for the test to look at.
class RecordingRatingPrompt final : public RatingPrompt {
 public:
  bool supported = true;
  bool conditionsMet = false;
  bool rated = false;

  // The calls, oldest first: "create", "setAutoPrompt(false)", "appLaunched", "useAmazonStore",
  // "setInlineStoreView(true)", "countEvent", "showPrompt", "goToRatingPage", "resetConditions".
  std::vector<std::string> calls;
  RatingSetup setup;       // of the last create
  RatingTexts shownTexts;  // of the last showPrompt
  RatingListener* listener = nullptr;

  bool isSupported() const override { return supported; }
  void setListener(RatingListener* l) override { listener = l; }
  void create(const RatingSetup& s) override {
    setup = s;
    calls.push_back("create");
  }
  void setAutoPrompt(bool on) override {
    calls.push_back(on ? "setAutoPrompt(true)" : "setAutoPrompt(false)");
  }
  void appLaunched() override { calls.push_back("appLaunched"); }
  void useAmazonStore() override { calls.push_back("useAmazonStore"); }
  void setInlineStoreView(bool on) override {
    calls.push_back(on ? "setInlineStoreView(true)" : "setInlineStoreView(false)");
  }
  bool areConditionsMet() const override { return conditionsMet; }
  void countEvent() override { calls.push_back("countEvent"); }
  void showPrompt(const RatingTexts& texts) override {
    shownTexts = texts;
    calls.push_back("showPrompt");
  }
  void goToRatingPage() override { calls.push_back("goToRatingPage"); }
  bool didRateCurrentVersion() const override { return rated; }
  void resetConditions() override { calls.push_back("resetConditions"); }
};

}  // namespace services
