// The title: the chef slides in, the table and the plate rise, the title and the play button
// zoom in; play leads to the level map.
#include "shell/game_shell.h"
#include "shell/toolkit/scene_label.h"

namespace shell {

void GameShell::enterTitle(rt::Clip& root) {
  // (the rating check comes here, on devices with ads)
  root.stop();
  kit_->startMaskAnim();
  for (const auto* flag : {"selectNo1", "selectNo2", "selectNo3"})
    root.vars().set(flag, 0);
  if (const auto star = kit_->root().findClip("starMc")) star->gotoAndStop(1);

  kit_->enable("playbut");
  if (const auto play = find("playbut"))
    play->addEventListener(rt::events::click, "playbutfunc", [this](rt::Event&) { playbutfunc(); });
  kit_->enable("moregames");
  kit_->clearHover();

  audio_->enterTitle();

  for (const auto* hidden : {"titleMc", "playbut", "moregames"})
    show(hidden, false);
  if (const auto table = find("tableMcc")) table->setY(1000);
  if (const auto plate = find("plateMcc")) plate->setY(1000);
  if (const auto chef = find("Mod")) chef->setX(1700);

  if (kit_->root().inScene(SceneLabel::startpage))
    kit_->after(400, step("funV2", SceneLabel::startpage, &GameShell::funV2));

  // The mute buttons' inner parts stay pressable, so that a press lands on them.
  for (const auto* button : {"snd_mc", "snd_mc1"}) {
    if (const auto found = find(button)) {
      kit_->hover().enlargeOnHover(*found);
      found->setButtonMode(true);
    }
  }
}

void GameShell::funV2() const {
  play(Sfx::panel2sound);
  kit_->slideX("Mod", 1302, 0);
  kit_->slideY("tableMcc", 417, 0);
  kit_->slideY("plateMcc", 141, 0);
  kit_->after(600, step("funV1", SceneLabel::startpage, &GameShell::funV1));
}

void GameShell::funV1() const {
  play(Sfx::cutsound);
  if (const auto star = kit_->root().findClip("starMc")) star->gotoAndPlay(2);
  show("titleMc", true);
  kit_->zoomIn("titleMc");
  kit_->after(600, StepFunction::unguarded("funV4", [this] { funV4(); }));
}

void GameShell::funV4() const {
  play(Sfx::dressupsound);
  show("playbut", true);
  kit_->zoomIn("playbut");
  if (kit_->root().inScene(SceneLabel::startpage))
    kit_->after(300, step("funV5", SceneLabel::startpage, &GameShell::funV5));
}

void GameShell::funV5() const {
  play(Sfx::dressupsound);
  show("moregames", true);
  kit_->zoomIn("moregames");
}

void GameShell::playbutfunc() const {
  // (on devices with ads, an interstitial comes first and ends in playGameEvt)
  playGameEvt();
}

void GameShell::playGameEvt() const {
  play(Sfx::clicksound);
  goToScene(SceneLabel::menuPage);
}

}  // namespace shell
