#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "runtime/art_expectation.h"
#include "runtime/clip.h"
#include "runtime/library.h"
#include "runtime/stage.h"

namespace services {

// The friendly card that covers the stage while an interstitial is awaited: a progress bar
// and the localized "loading" and "please wait" labels over a background.
class LoadingOverlay {
 public:
  static constexpr std::string_view frameDriven = "LoadingMc";
  static constexpr std::string_view timed = "LoadingMc2";
  static constexpr std::string_view instanceName = "loadingAd";

  // Builds clip `symbol` stretched over `stage`, on top of everything, its labels filled
  // through the game's string table when there is one. Null, logged, when the art lacks it.
  static std::unique_ptr<LoadingOverlay> open(const rt::Library& art, rt::Stage& stage,
                                              std::string_view symbol);
  // What the two overlays need of the art.
  static std::vector<rt::ArtExpectation> artExpectations();

  // Fills the bar to `fraction` (0 to 1).
  void setProgress(double fraction);
  // Leaves only the background: an interstitial is drawn over it.
  void hideForeground();
  bool onStage() const { return clip_->onStage(); }
  void remove();
  const std::shared_ptr<rt::Clip>& clip() const { return clip_; }

 private:
  explicit LoadingOverlay(std::shared_ptr<rt::Clip> clip) : clip_(std::move(clip)) {}
  void fillLabels();

  std::shared_ptr<rt::Clip> clip_;
};

}  // namespace services
