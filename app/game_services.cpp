/*
 * Builds the boot's hooks, the steps that create the game's services and connect them to the
 * shell. Nothing is created while bootHooks runs: each hook makes its service when called, stores
 * it in GameServices and gives the shell callbacks into it. Most hooks return early when their
 * service exists, since callbacks and listeners keep plain pointers to it. Some depend on others:
 * the rating prompt needs the ad manager made first, and the cross promotion picks up the ad
 * manager as it finds it.
 */
#include "app/game_services.h"

#include "runtime/debug_log.h"
#include "services/failing_ads.h"
#include "services/house_ads.h"
#include "services/no_ads.h"
#include "services/rating/stage_rating_prompt.h"
#include "services/second_network/house_second_network.h"
#include "services/second_network/network_ids.h"
#include "services/second_network/no_second_network.h"

namespace app {

namespace {

// The ad network `name` ("none", "house", "failing").
std::unique_ptr<services::AdExtension> adNetwork(std::string_view name, GameServices& services,
                                                 Platform& platform, rt::Runtime& runtime,
                                                 rt::Library& library) {
  // A name other than "house" and "failing" ends in NoAds, so a misspelt network gives a game
  // without ads, not an error.
  if (name == "house")
    return std::make_unique<services::HouseAds>(
        services::HouseAdsDevice{runtime.stage(), runtime.clock(), library, platform.opener()},
        services::HouseAdsSettings{
            .pickGame = [&services]() -> std::optional<services::HouseGame> {
              // Looked up each time a game is picked, because the cross promotion may be made
              // after the ad network. Without a client, or without a game that has an icon, there
              // is no pick.
              const auto* game =
                  services.crossPromotion ? services.crossPromotion->gameWithIcon() : nullptr;
              if (!game) return std::nullopt;
              return services::HouseGame{game->title, game->icon_bmp, game->market_url};
            },
            .houseStoreUrl = BRISOLDE_HOUSE_STORE_URL});
  if (name == "failing") return std::make_unique<services::FailingAds>(runtime.clock());
  return std::make_unique<services::NoAds>();
}

// Runs `done` once, at the first of the manager's dismissal or failure, and forgets both.
void onceDone(services::AdMobAsV3& ads, std::function<void()> done) {
  // Both listeners hold copies of `finish`, and the shared pointer lets those copies see one and
  // the same callback. Whichever event comes first uses it up for both.
  auto once = std::make_shared<std::function<void()>>(std::move(done));
  const auto finish = [&ads, once](rt::Event&) {
    ads.removeEventListener(services::AdMobAsV3::SCREEN_DISMISSED, "game");
    ads.removeEventListener(services::AdMobAsV3::FAILED_LOAD, "game");
    // Runs last, after the listeners are off, because `next` may ask for another ad and register
    // under the same "game" name; removing them afterwards would take off the new ones. The
    // exchange empties the shared callback first, so a second call of `finish` does nothing.
    if (auto next = std::exchange(*once, {})) next();
  };
  ads.addEventListener(services::AdMobAsV3::SCREEN_DISMISSED, "game", finish);
  ads.addEventListener(services::AdMobAsV3::FAILED_LOAD, "game", finish);
}

// Paired by position with second_network_events::answers: entry i here is what the shell is told
// when answers[i] arrives. Reordering or adding to one list means doing the same to the other.
constexpr std::array<shell::OutsideScreens::NetworkEvent, 8> networkEvents = {
    shell::OutsideScreens::NetworkEvent::InterstitialDismissed,
    shell::OutsideScreens::NetworkEvent::InterstitialClosed,
    shell::OutsideScreens::NetworkEvent::InterstitialClicked,
    shell::OutsideScreens::NetworkEvent::InterstitialFailed,
    shell::OutsideScreens::NetworkEvent::MoreAppsClosed,
    shell::OutsideScreens::NetworkEvent::MoreAppsDismissed,
    shell::OutsideScreens::NetworkEvent::MoreAppsListingClicked,
    shell::OutsideScreens::NetworkEvent::MoreAppsFailed,
};

}  // namespace

shell::BootHooks bootHooks(GameServices& services, const Options& options, Platform& platform,
                           rt::Runtime& runtime, rt::Library& library, shell::GameShell& shell) {
  shell::BootHooks hooks;
  hooks.stringTable = [&services, &platform, &library, &shell] {
    // The table is made once, but the shell's localizer is given its functions each time the hook
    // runs.
    if (!localization::TranslateClass::instance()) {
      services.translations = std::make_unique<localization::TranslateClass>(
          localization::LocalizerDevice{platform.stores(), platform.language(), platform.text()},
          library);
    }
    auto* table = localization::TranslateClass::instance();
    shell.localizer().give(
        [table](const std::shared_ptr<rt::TextField>& field, std::string_view key, int maxLine,
                bool setY,
                std::string_view toCase) { table->locText(field, key, maxLine, setY, toCase); },
        [table] { return table->mcComboBox(); });
  };
  // The name is settled when the hooks are built: the option wins, and an empty option falls back
  // to the build's setting.
  hooks.adManager = [&services,
                     name = options.ads.empty() ? std::string(BRISOLDE_ADS) : options.ads,
                     &platform, &runtime, &library, &shell] {
    if (services.adMob) return;
    // The network comes before the manager, which is handed a reference to it. GameServices
    // declares them in this order too, so the manager is destroyed first.
    services.adNetwork = adNetwork(name, services, platform, runtime, library);
    services.adMob = std::make_unique<services::AdMobAsV3>(
        services::AdMobDevice{runtime, library, *services.adNetwork, platform.device()},
        services::AdMobSettings{.androidInterstitialId = BRISOLDE_AD_INTERSTITIAL_ID,
                                .childDirected = BRISOLDE_AD_CHILD_DIRECTED != 0});
    auto* ads = services.adMob.get();
    auto* outside = shell.outside();
    // Without outside screens the manager still exists for the other hooks, but the shell gets no
    // way to show ads.
    if (!outside) return;
    outside->useAds({.supported = [ads] { return ads->isSupported(); },
                     .afterOverlay =
                         [ads](std::function<void()> done) {
                           // Listening starts before the ad is asked for, so that an answer given
                           // during the call itself is not missed.
                           onceDone(*ads, std::move(done));
                           ads->showInterstitialAd(true);
                         },
                     .loadAndShow =
                         [ads](int waits, std::function<void()> done) {
                           onceDone(*ads, std::move(done));
                           ads->loadInterstitialAd(false, waits);
                         },
                     .secondNetworkReady =
                         [&services] {
                           // Reads the service at each call, since the second network may be made
                           // after this hook has run. Until then the answer is false.
                           return services.secondNetwork && services.secondNetwork->initialized();
                         },
                     .secondNetworkInterstitial =
                         [&services] {
                           if (services.secondNetwork) services.secondNetwork->showInterstitial();
                         }});
  };
  hooks.secondAdNetwork = [&services,
                           name = options.secondNetwork.empty()
                                      ? std::string(BRISOLDE_SECOND_NETWORK)
                                      : options.secondNetwork,
                           &platform, &runtime, &shell] {
    if (services.secondNetwork) return;
    if (name == "house") {
      services.secondNetwork = std::make_unique<services::HouseSecondNetwork>(
          runtime.clock(), runtime.stage(), platform.opener());
    } else {
      services.secondNetwork = std::make_unique<services::NoSecondNetwork>();
    }
    auto* network = services.secondNetwork.get();
    auto* outside = shell.outside();
    // Registered before start() below, so that a network which reports itself ready during that
    // call is still heard.
    network->addEventListener(
        services::second_network_events::initialized, "game", [network, outside](rt::Event&) {
          network->cacheInterstitial();
          network->setAutoCache(true);
          // The caching above does not depend on the shell; only the answers need outside screens
          // to go to.
          if (!outside) return;
          for (std::size_t i = 0; i < networkEvents.size(); ++i) {
            const auto event = networkEvents[i];
            network->addEventListener(services::second_network_events::answers[i], "game",
                                      [network, outside, event](rt::Event&) {
                                        // Along with the event the shell gets a way to refill the
                                        // more-apps cache, and it decides whether to use it.
                                        outside->onSecondNetwork(
                                            event, [network] { network->cacheMoreApps(); });
                                      });
          }
        });
    network->start(services::buildAppId(), services::buildAppSignature());
  };
  hooks.ratingPrompt = [&services, &platform, &runtime, &library, &shell] {
    // Does nothing without a supported ad manager, so this step must run after the ad manager's to
    // have any effect.
    if (services.rateBox || !services.adMob || !services.adMob->isSupported()) return;
    // The market, the rating facility and the rate box are made in this order because each later
    // one is handed the earlier ones. Their order in GameServices matches, so they are destroyed
    // the other way round.
    services.market = std::make_unique<services::Market>(platform.device().manufacturer(),
                                                         platform.device().contentFile());
    services.ratingFacility = std::make_unique<services::StageRatingPrompt>(
        services::StageRatingDevice{runtime.stage(), library, platform.stores(), platform.opener(),
                                    *services.market},
        services::StageRatingSettings{.appId = BRISOLDE_STORE_APP_ID, .version = BRISOLDE_VERSION});
    services.rateBox = std::make_unique<services::RateBoxExample>(
        services::RateBoxDevice{*services.ratingFacility, *services.market, runtime.app()});
    if (auto* outside = shell.outside())
      outside->askForRatingWith([box = services.rateBox.get()] { box->askOnTitle(); });
  };
  hooks.leaveDialog = [&services, &library, &shell] {
    shell.addLeaveUi(library, [&services](const std::shared_ptr<rt::Container>& parent,
                                          const shell::LeaveUi::BannerArea& area) {
      // Checked when the dialog asks for its banner, not when the hook runs, so the client may be
      // made later. Without one, no banner is requested.
      if (!services.crossPromotion) return;
      services.crossPromotion->show({.type = "horizontal",
                                     .x = area.x,
                                     .y = area.y,
                                     .width = area.width,
                                     .height = area.height,
                                     .parent = parent,
                                     .cont_x = area.contX,
                                     .cont_y = area.contY,
                                     .cont_width = area.contWidth,
                                     .cont_height = area.contHeight,
                                     .thumb_size = area.thumbSize});
    });
  };
  hooks.privacyPanel = [&services,
                        url = options.privacyUrl.empty() ? std::string(BRISOLDE_PRIVACY_URL)
                                                         : options.privacyUrl,
                        &platform, &runtime, &library] {
    if (services.privacy) return;
    services.privacy = privacy::PrivacyPolicy::make(
        {library, runtime.pointer(), platform.files(), platform.web(), platform.opener()}, url);
    // The panel starts hidden and is shown through the showPrivacy callback. make() may yield
    // nothing, hence the test here and there.
    if (services.privacy) services.privacy->hide();
  };
  hooks.crossPromotion = [&services, server = options.crosspromoServer, &platform, &runtime,
                          &library, &shell] {
    if (services.crossPromotion) return;
    // An empty server option means the default path; otherwise the client's addresses are built
    // under the given server.
    auto path = server.empty() ? com::kalvoran::utils::Path()
                               : com::kalvoran::utils::Path::underServer(server);
    services.crossPromotion = std::make_unique<com::kalvoran::KalVoran>(com::kalvoran::ClientDevice{
        runtime.clock(), platform.web(), platform.stores(), platform.files(), platform.opener(),
        platform.deviceId(), runtime.app(), std::move(path), platform.language(), platform.text(),
        &library, runtime.stage().frameRate()});
    auto* client = services.crossPromotion.get();
    client->init(com::kalvoran::KalVoran::buildGameKey());
    // The platform keeps a plain pointer to the client, which is one reason why this hook must not
    // replace an existing client.
    platform.onNetworkChange([client] { client->hndNewWork(); });
    auto* outside = shell.outside();
    if (!outside) return;
    // Taken once, here: if the ad manager does not exist yet, adBanner stays without effect for
    // the rest of the run. The privacy panel below is looked up at each call instead, so it may be
    // made later.
    auto* ads = services.adMob.get();
    outside->use(
        {.showMoreGames = [client](rt::DisplayObject& over) { client->showMoreGamesApp(over); },
         .adBanner =
             [ads](bool shown) {
               if (ads) ads->setVisibility(shown);
             },
         .showPrivacy =
             [&services, &runtime] {
               if (services.privacy) services.privacy->show(runtime.stage());
             }});
    // The game hears of the player's trips to the store before anyone else but the client.
    constexpr int priority = 10;
    auto& events = client->dispatcher();
    events.addEventListener(
        com::kalvoran::KalVoran::MOREAPPS_CLICKED, "game",
        [outside](rt::Event&) { outside->moreAppsClicked(); }, priority);
    events.addEventListener(
        com::kalvoran::KalVoran::MOREAPPS_DISMISSED, "game",
        [outside](rt::Event&) { outside->moreAppsDismissed(); }, priority);
    events.addEventListener(
        com::kalvoran::KalVoran::BANNER_CLICKED, "game",
        [outside](rt::Event&) { outside->bannerClicked(); }, priority);
  };
  return hooks;
}

}  // namespace app
