// The ad break passes straight to the map; the levels and the final screen show a placeholder
// with their menu button until their scenes arrive.
#include "shell/game_shell.h"
#include "shell/toolkit/scene_label.h"

namespace shell {

namespace {

// Each scene's way back: its menu button to the map, or the final screen's replay to the title.
struct WayBack {
  std::string_view scene;
  std::string_view button;
  std::string_view moreGames;
  std::string_view to;
};

constexpr WayBack waysBack[] = {
    {SceneLabel::page1, "menuBut1", "moregames1", SceneLabel::menuPage},
    {SceneLabel::page11, "menuBut2", "moregames2", SceneLabel::menuPage},
    {SceneLabel::page12, "menuBut4", "moregames3", SceneLabel::menuPage},
    {SceneLabel::page13, "menuBut3", "moregames2", SceneLabel::menuPage},
    {SceneLabel::page2, "menuBut5", "moregames1", SceneLabel::menuPage},
    {SceneLabel::page3, "menuBut6", "moregames4", SceneLabel::menuPage},
    {SceneLabel::finalPage, "replayBut", "moregames4", SceneLabel::startpage},
};

}  // namespace

void GameShell::enterAdBreak(rt::Clip& root) const {
  root.stop();
  for (const auto* button : {"snd_mc", "snd_mc1"})
    show(button, false);
  // (on devices with ads, an interstitial comes first and ends in gameLoading)
  gameLoading();
}

void GameShell::gameLoading() const {
  goToScene(SceneLabel::menuPage);
}

void GameShell::enterPlaceholder(rt::Clip& root, std::string_view scene) const {
  root.stop();
  kit_->startMaskAnim();
  audio_->enterScene();
  if (scene == SceneLabel::page3) root.vars().set("selectNo3", 1);  // reaching level 3 marks it
  for (const auto& way : waysBack) {
    if (way.scene != scene) continue;
    kit_->enable(way.moreGames);
    kit_->enable(way.button);
    if (const auto button = find(way.button))
      button->addEventListener(rt::events::click, "wayBack", [this, to = way.to](rt::Event&) {
        play(Sfx::clicksound);
        goToScene(to);
      });
  }
}

}  // namespace shell
