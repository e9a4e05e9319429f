/*
 * Builds one silent game in virtual time. The runtime comes first, then the platform on top of it,
 * then the shell, which plays through the platform's sound; only when the game has started on
 * these are the driver and the optional autoplay attached. Both reach the game through callbacks
 * that capture `this`, so the object must stay where it was built.
 */
#include "app/headless_game.h"

#include "app/device_report.h"
#include "app/game.h"
#include "app/game_art.h"
#include "runtime/device/recording_url_opener.h"
#include "runtime/device/screen_diagonal.h"

namespace app {

HeadlessGame::HeadlessGame(const Options& options)
    : runtime_({.seed = options.seed.value_or(clockSeed())}),
      platform_(options, runtime_, true, artFolder(options)),
      shell_(runtime_, platform_.sound()) {
  // No display can be asked for its density here, so 0 is passed for it.
  reportDevice(platform_, rt::screenDiagonalInches(options.stageWidth, options.stageHeight, 0));
  started_ = startGame(options, platform_, library_, shell_, services_, runtime_);
  // Leaves `driver_` and `autoplay_` null, so callers ask started() before they use the driver.
  if (!started_) return;
  driver_ = std::make_unique<Driver>(
      runtime_, platform_.renderer(),
      DriverOptions{.screenWidth = options.stageWidth,
                    .screenHeight = options.stageHeight,
                    .sound = &platform_.sound(),
                    .poll = [this] { platform_.poll(); },
                    .slots = {[this](auto channel) { return shell_.audio()->slotOf(channel); },
                              [this] { return shell_.audio()->playingSlots(); }},
                    .pictures = &platform_.pictureSaver(),
                    .networkChange = [this] { platform_.announcedNetwork()->announce(); },
                    .opened =
                        [this] {
                          // The cast gives null for an opener that keeps no record, and the driver
                          // then sees an empty list.
                          const auto* recorded =
                              dynamic_cast<const rt::RecordingUrlOpener*>(&platform_.opener());
                          return recorded ? recorded->opened() : std::vector<std::string>{};
                        },
                    .moreGames =
                        [this] {
                          if (services_.crossPromotion)
                            services_.crossPromotion->showMoreGamesApp(runtime_.stage());
                        }});
  if (options.autoplay)
    autoplay_ = std::make_unique<Autoplay>(
        runtime_, shell_,
        Autoplay::Setup{.seed = options.seed.value_or(clockSeed()), .pictureKept = [this] {
                          return platform_.pictureSaver().lastSaved().has_value();
                        }});
}

}  // namespace app
