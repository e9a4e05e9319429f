#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "runtime/clip.h"
#include "runtime/event.h"
#include "shell/audio/sfx.h"
#include "shell/game_shell.h"
#include "shell/scene.h"
#include "shell/toolkit/guide.h"
#include "shell/toolkit/stage_handlers.h"

namespace shell {

// What a level scene's script stands on: its label, the shell's toolkit and sounds, its
// stage-wide handlers and its ways out. A script is written as the game plays it: its steps
// chained by `after`, its press and release rules reading the pressed object's name.
//
// The shell must outlive it; the toolkit and the audio are there from the shell's attach on,
// which comes before any entry.
class SceneScript : public Scene {
 public:
  std::string_view label() const override { return label_; }

 protected:
  // `guide` names the scene's guide clip, if it has one.
  SceneScript(const GameShell& shell, std::string_view label, std::string_view guide = {});

  const SceneKit& kit() const { return *shell_.kit(); }
  GameAudio& audio() const { return *shell_.audio(); }
  void play(Sfx sfx) const { audio().play(sfx); }
  // The scene's guide.
  Guide guide() const { return Guide(kit().root(), guide_); }

  // A step of this scene that calls `member`: guarded, so it does nothing once the scene is
  // left.
  template <class Script>
  StepFunction step(const char* name, void (Script::*member)()) {
    return kit().step(name, label_, [this, member] { (static_cast<Script*>(this)->*member)(); });
  }
  // Runs `member` as a step `milliseconds` from now.
  template <class Script>
  void after(int milliseconds, const char* name, void (Script::*member)()) {
    kit().after(milliseconds, step(name, member));
  }

  // The root's object at `path`, or null.
  std::shared_ptr<rt::DisplayObject> find(std::string_view path) const;
  std::shared_ptr<rt::Clip> clip(std::string_view path) const;
  void show(std::string_view path, bool visible = true) const;
  void hide(std::string_view path) const { show(path, false); }
  // Sends the clip at `path` to `frame` and stops it there.
  void frame(std::string_view path, int frame) const;
  void frame(std::string_view path, std::string_view label) const;
  // Plays the clip at `path` from `frame`.
  void playFrom(std::string_view path, int frame = 2) const;
  void setX(std::string_view path, double x) const;

  // A pick-up: `rollsound1`, the drag cursor carries `carried`, and the guide shows
  // `guideFrame` (0: the guide stays as it is).
  void carry(int carried, int guideFrame = 0) const;
  // A hand-over on target: the scene's drop, and the guide shows no guide.
  void release() const;

  // Registers the scene's stage-wide handler for `type` as `name`.
  void listen(std::string_view type, std::string_view name, rt::Listener listener) {
    handlers_.on(type, name, std::move(listener));
  }
  // Leaves by the scene's own controls: its stage-wide handlers go, then the root shows `scene`.
  void leaveTo(std::string_view scene);

  // The menu button at `path`: hover, hand cursor, and a click (`name`) that plays
  // `clicksound` and leaves for the level map.
  void menuButton(std::string_view path, std::string_view name);
  // The more-games button at `path`: hover and hand cursor; the cross-promotion gives its click.
  void moreGamesButton(std::string_view path) const { kit().enable(path); }
  // A press on a live next button named `name`: `rollsound1`, the button used, and leave for
  // `scene`. False for any other press.
  bool nextButton(rt::DisplayObject* pressed, std::string_view name, std::string_view scene);

 private:
  const GameShell& shell_;
  std::string label_;
  std::string guide_;
  StageHandlers handlers_;
};

}  // namespace shell
