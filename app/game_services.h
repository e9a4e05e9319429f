#pragma once

#include <memory>

#include "app/options.h"
#include "app/platform.h"
#include "crosspromo/kal_voran.h"
#include "localization/translate_class.h"
#include "runtime/library.h"
#include "runtime/runtime.h"
#include "services/ad_extension.h"
#include "services/ad_mob_as_v3.h"
#include "services/privacy/privacy_policy.h"
#include "services/rating/market.h"
#include "services/rating/rate_box_example.h"
#include "services/rating/rating_prompt.h"
#include "services/second_network/second_network.h"
#include "shell/boot.h"
#include "shell/game_shell.h"

namespace app {

// The game's app-wide services, one of each for the run, made by the boot's steps.
struct GameServices {
  std::unique_ptr<localization::TranslateClass> translations;  // the game's string table
  std::unique_ptr<com::kalvoran::KalVoran> crossPromotion;     // the maker's other games
  std::unique_ptr<services::AdExtension> adNetwork;            // the ad network of this build
  std::unique_ptr<services::AdMobAsV3> adMob;                  // the advertising manager
  std::unique_ptr<services::SecondNetwork> secondNetwork;      // the second ad network
  std::unique_ptr<privacy::PrivacyPolicy> privacy;             // the privacy policy's panel
  std::unique_ptr<services::Market> market;                    // the store the game came from
  std::unique_ptr<services::RatingPrompt> ratingFacility;      // the rating dialog's platform part
  std::unique_ptr<services::RateBoxExample> rateBox;           // the rating prompt, with ads only
};

// The boot's steps that make `services` on `platform` and hand them to `shell`; everything
// given must outlive the root.
shell::BootHooks bootHooks(GameServices& services, const Options& options, Platform& platform,
                           rt::Runtime& runtime, rt::Library& library, shell::GameShell& shell);

}  // namespace app
