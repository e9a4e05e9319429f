/*
 * Stands in for a scene with its wipe, music, more-games button and way back, all chosen by the
 * scene's label from one table.
 */
#include "shell/scenes/placeholder_scene.h"

#include <string>

#include "shell/game_shell.h"
#include "shell/toolkit/scene_label.h"

namespace shell {

namespace {

// Each scene's more-games button and its way back.
struct Placeholder {
  std::string_view scene;
  std::string_view moreGames;
  WayBack wayBack;
};

Placeholder placeholderOf(std::string_view scene) {
  static const Placeholder all[] = {
      {SceneLabel::page1, "moregames1", {"menuBut1", "menuBut1func"}},
      {SceneLabel::page11, "moregames2", {"menuBut2", "menuBut2func"}},
      {SceneLabel::page12, "moregames3", {"menuBut4", "menuBut4func"}},
      {SceneLabel::page13, "moregames2", {"menuBut3", "menuBut3func"}},
      {SceneLabel::page2, "moregames1", {"menuBut5", "menuBut5func"}},
      {SceneLabel::page3, "moregames2", {"menuBut6", "menuBut6func"}},
  };
  for (const Placeholder& placeholder : all)
    if (placeholder.scene == scene) return placeholder;
  // A label with no row gets empty button names, not an error.
  return {scene, {}, {}};
}

}  // namespace

// The table is read here and again in the body, because the base needs the way back first; page2,
// for example, gives menuBut5 here and moregames1 below.
PlaceholderScene::PlaceholderScene(const GameShell& shell, std::string_view label)
    : SceneScript(shell, {.label = std::string(label), .wayBack = placeholderOf(label).wayBack}) {
  entry({stopRoot, wipe, sceneMusic});
  // Reaching level 3 marks it, however the scene is left.
  if (label == SceneLabel::page3) entry({set(selectNo3, 1)});
  entry({moreGames(std::string(placeholderOf(label).moreGames)), wayBack});
}

const Act PlaceholderScene::sceneMusic([](const Cue& cue) {
  // The audio pointer may be null, and then the scene is entered without this step.
  if (GameAudio* audio = cue.scene.shell().audio()) audio->enterScene();
});

}  // namespace shell
