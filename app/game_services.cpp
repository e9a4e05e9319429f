#include "app/game_services.h"

namespace app {

shell::BootHooks bootHooks(GameServices& services, Platform& platform, rt::Library& library,
                           shell::GameShell& shell) {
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
  return hooks;
}

}  // namespace app
