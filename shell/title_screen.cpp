// The title: the chef slides in, the table and the plate rise, the title and the play button
// zoom in; play leads to the level map.
#include "runtime/container.h"
#include "shell/game_shell.h"
#include "shell/toolkit/carry_over_controls.h"
#include "shell/toolkit/scene_label.h"

namespace shell {

void GameShell::enterTitle(rt::Clip& root) {
  // (the rating check comes here, on devices with ads)
  root.stop();
  startWipe();
  for (const auto* flag : {"selectNo1", "selectNo2", "selectNo3"})
    root.vars().set(flag, 0);
  if (const auto star = root_->findClip("starMc")) star->gotoAndStop(1);

  setUpButton("playbut");
  if (const auto play = root_->find("playbut"))
    play->addEventListener(rt::events::click, "playbutfunc", [this](rt::Event&) { playbutfunc(); });
  setUpButton("moregames");
  hover_.clear();

  audio_->enterTitle();

  for (const auto* hidden : {"titleMc", "playbut", "moregames"})
    if (const auto object = root_->find(hidden)) object->setVisible(false);
  if (const auto table = root_->find("tableMcc")) table->setY(1000);
  if (const auto plate = root_->find("plateMcc")) plate->setY(1000);
  if (const auto chef = root_->find("Mod")) chef->setX(1700);

  if (root_->inScene(SceneLabel::startpage))
    timer_.after(400, step("funV2", SceneLabel::startpage, &GameShell::funV2));

  // The mute buttons' inner parts stay pressable, so that a press lands on them.
  for (const auto* button : {"snd_mc", "snd_mc1"}) {
    if (const auto found = root_->find(button)) {
      hover_.enlargeOnHover(*found);
      found->setButtonMode(true);
    }
  }
  CarryOverControls(*root_, *dragCursor_).install();
}

void GameShell::funV2() const {
  play(Sfx::panel2sound);
  motion_.slideX(root_->find("Mod"), 1302);
  motion_.slideY(root_->find("tableMcc"), 417);
  motion_.slideY(root_->find("plateMcc"), 141);
  timer_.after(600, step("funV1", SceneLabel::startpage, &GameShell::funV1));
}

void GameShell::funV1() const {
  play(Sfx::cutsound);
  if (const auto star = root_->findClip("starMc")) star->gotoAndPlay(2);
  if (const auto title = root_->find("titleMc")) {
    title->setVisible(true);
    motion_.zoomIn(title);
  }
  timer_.after(600, StepFunction::unguarded("funV4", [this] { funV4(); }));
}

void GameShell::funV4() const {
  play(Sfx::dressupsound);
  if (const auto button = root_->find("playbut")) {
    button->setVisible(true);
    motion_.zoomIn(button);
  }
  if (root_->inScene(SceneLabel::startpage))
    timer_.after(300, step("funV5", SceneLabel::startpage, &GameShell::funV5));
}

void GameShell::funV5() const {
  play(Sfx::dressupsound);
  if (const auto button = root_->find("moregames")) {
    button->setVisible(true);
    motion_.zoomIn(button);
  }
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
