/*
 * Brings the game up in a fixed order: art, scenes, boot hooks, then the root timeline on the
 * stage. Each step relies on those before it, and broken art or a missing root ends the start with
 * false before anything is put on the stage.
 */
#include "app/game.h"

#include <cstdio>
#include <memory>
#include <string>
#include <utility>

#include "app/game_art.h"
#include "runtime/clip.h"
#include "runtime/symbol.h"
#include "scenes/cooking/cooking.h"
#include "scenes/decorating/decorating.h"
#include "scenes/level1/level1.h"

namespace app {

bool startGame(const Options& options, Platform& platform, rt::Library& library,
               shell::GameShell& shell, GameServices& services, rt::Runtime& runtime) {
  if (!loadGameArt(artFolder(options), platform.pictures(), library)) return false;
  library.setTextMeasurer(platform.text());
  level1::addScenes(shell);
  cooking::addScene(shell);
  decorating::addScene(shell);
  shell.keepDishesWith([&camera = platform.camera()](
                           const rt::DisplayObject& dish, int width, int height,
                           int quality) { return camera.jpeg(dish, width, height, quality); },
                       platform.pictureSaver());
  shell.bind(library, bootHooks(services, options, platform, runtime, library, shell));
  if (!options.scene.empty()) {
    // Once, right after the title's own entry: artists and testers start where they work.
    auto pending = std::make_shared<std::string>(options.scene);
    // The action stays bound for the whole run, so the shared string serves as its memory. It is
    // emptied before the scene change, and later visits to "startpage" return at once.
    library.bindFrameAction("root", "startpage", [&shell, pending](rt::Clip&) {
      if (pending->empty()) return;
      const std::string scene = std::exchange(*pending, {});
      shell.goToScene(scene);
    });
  }
  // On the stage before its first frame runs, so that the boot finds the stage.
  const auto symbol = library.find("root");
  if (!symbol || !symbol->timeline()) {
    std::fputs("brisolde: the art library has no root timeline \"root\"; not starting\n", stderr);
    return false;
  }
  const auto root = std::dynamic_pointer_cast<rt::Clip>(rt::Symbol::build(symbol));
  // The root goes on the stage and is attached to the shell before its first frame's actions run,
  // since those actions start the boot.
  runtime.stage().setRoot(root);
  shell.attach(root, library);
  root->runFirstFrameActions();
  return true;
}

}  // namespace app
