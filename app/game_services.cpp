#include "app/game_services.h"

namespace app {

shell::BootHooks bootHooks(GameServices& services, const Options& options, Platform& platform,
                           rt::Runtime& runtime, rt::Library& library, shell::GameShell& shell) {
  shell::BootHooks hooks;
  hooks.stringTable = [&services, &platform, &library, &shell] {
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
  hooks.crossPromotion = [&services, server = options.crosspromoServer, &platform, &runtime,
                          &library, &shell] {
    if (services.crossPromotion) return;
    auto path = server.empty() ? com::kalvoran::utils::Path()
                               : com::kalvoran::utils::Path::underServer(server);
    services.crossPromotion = std::make_unique<com::kalvoran::KalVoran>(com::kalvoran::ClientDevice{
        runtime.clock(), platform.web(), platform.stores(), platform.files(), platform.opener(),
        platform.deviceId(), runtime.app(), std::move(path), platform.language(), platform.text(),
        &library, runtime.stage().frameRate()});
    auto* client = services.crossPromotion.get();
    client->init(com::kalvoran::KalVoran::buildGameKey());
    platform.onNetworkChange([client] { client->hndNewWork(); });
    auto* outside = shell.outside();
    if (!outside) return;
    outside->use(
        {.showMoreGames = [client](rt::DisplayObject& over) { client->showMoreGamesApp(over); }});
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
