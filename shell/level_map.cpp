// The level map: the three level icons open one after the other as the levels are played.
#include "shell/game_shell.h"
#include "shell/toolkit/scene_label.h"

namespace shell {

namespace {

// The values are frame numbers of the icon clips and go straight to `gotoAndStop`, so they must
// match the order of the frames in the art.
enum IconFrame { open = 1, locked = 2, done = 3 };

}  // namespace

void GameShell::enterMenu(rt::Clip& root) {
  root.stop();
  kit_->startMaskAnim();
  for (const auto* button : {"snd_mc", "snd_mc1"})
    show(button, true);
  play(Sfx::iconsound);
  audio_->bg1soundChannel();

  kit_->flyIn("Modd", 4);
  kit_->flyIn("iconMc1", 2);
  kit_->flyIn("iconMc2", 2);
  kit_->flyIn("iconMc3", 8);

  const auto icon1 = kit_->root().findClip("iconMc1");
  const auto icon2 = kit_->root().findClip("iconMc2");
  const auto icon3 = kit_->root().findClip("iconMc3");
  for (const auto* icon : {"iconMc1", "iconMc2", "iconMc3"})
    kit_->enable(icon);
  // Sets an icon's picture and whether it takes presses together, so the two cannot disagree; an
  // icon missing from the scene is skipped.
  auto mark = [](const std::shared_ptr<rt::Clip>& icon, int frame, bool pressable) {
    if (!icon) return;
    icon->gotoAndStop(frame);
    icon->setMouseEnabled(pressable);
  };
  mark(icon2, locked, false);
  mark(icon3, locked, false);
  // Each rule overrides what came before it.
  if (root.vars().number("selectNo1") == 1) {
    mark(icon1, done, true);
    mark(icon2, open, true);
  }
  // With `selectNo1` and `selectNo2` both 1, icon 2 goes from locked to open to done and icon 3
  // ends open. This rule also marks icon 1, so it holds without the first. Finished levels stay
  // pressable and can be played again.
  if (root.vars().number("selectNo2") == 1) {
    mark(icon1, done, true);
    mark(icon2, done, true);
    mark(icon3, open, true);
  }
  if (root.vars().number("selectNo3") == 1) {
    mark(icon1, done, true);
    mark(icon2, done, true);
    mark(icon3, done, true);
  }

  runtime_.stage().addEventListener(rt::events::press, "downfun10",
                                    [this](rt::Event& press) { downfun10(press); });
  kit_->enable("moregames6");
}

// Listens on the whole stage, so it sorts out the presses: anything that is not a button or not a
// level icon is ignored and the listener stays.
void GameShell::downfun10(rt::Event& press) const {
  const auto* pressed = press.targetObject();
  if (!pressed || !pressed->buttonMode()) return;
  static constexpr std::pair<std::string_view, std::string_view> levels[] = {
      {"iconMc1", SceneLabel::page1},
      {"iconMc2", SceneLabel::page2},
      {"iconMc3", SceneLabel::page3}};
  for (const auto& [icon, scene] : levels) {
    if (pressed->name() != icon) continue;
    play(Sfx::rollsound1);
    // Removed before the jump, so a second press cannot start another level; `enterMenu` adds it
    // again.
    runtime_.stage().removeEventListener(rt::events::press, "downfun10");
    goToScene(scene);
    return;
  }
}

}  // namespace shell
