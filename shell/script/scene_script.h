#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/art_expectation.h"
#include "runtime/clip.h"
#include "runtime/event.h"
#include "runtime/library.h"
#include "runtime/sound/once_log.h"
#include "shell/audio/sfx.h"
#include "shell/audio/sound_slot.h"
#include "shell/outside/outside_screens.h"
#include "shell/root_var.h"
#include "shell/script/act.h"
#include "shell/script/input_rules.h"
#include "shell/script/offers.h"
#include "shell/script/scene_terms.h"
#include "shell/toolkit/stage_handlers.h"

namespace shell {

class GameShell;

// Where a slide goes: x = value or y = value. Written X(1302): the constructor lets compilers
// without parenthesised aggregate initialisation (clang 14) take that too.
struct X {
  constexpr explicit X(double to) : value(to) {}
  double value;
};
struct Y {
  constexpr explicit Y(double to) : value(to) {}
  double value;
};

// A named step of a scene: its acts, run when a timer, a rule or a clip calls it.
struct StepRow {
  std::string name;
  Acts acts;
};

// What the clips of a symbol do by themselves: each time an instance enters `frame`, `acts`
// run, with that instance at hand.
struct ClipRow {
  std::string symbol;
  int frame;
  Acts acts;
};

// A standard set-up that a clip symbol gives every instance (a callback clip, a panel's next
// button, hidden children), bound when the art is.
struct ClipSetup {
  std::function<void(rt::Library&, SceneScript&)> bind;
  Needs needs;
};

// A scene of the root, written as the game plays it: its entry, its steps, its press, release
// and move rules and what its clips do by themselves, each a table of rows in the order the
// game plays them. A row is a short list of acts in the scene's vocabulary:
//
//   entry({stopRoot, wipe, setX("ModelMc3", -500), bg2soundChannel, after(500, "funK1"), listen,
//          wayBack, moreGames("moregames3")});
//   steps({
//       {"funK1", {iconsound, slide("ModelMc3", X(126)), after(500, "funK2")}},
//       {"funK3", {offer(2)}},
//   });
//   presses({{zone(1), {carry(87, rollsound1), guide(3), frame("ModelMc3", 2)}}});
//   drops({{87, zone(2), {panel2sound, release, guideOff, playsFrom("counMc"),
//           after(400, "funK4")}, staysCarried}});
//
// The rules are data that one dispatcher applies (InputRules). Steps are guarded: a step of a
// scene the game has left does nothing, so timers and clip calls that come late are harmless.
//
// Paths name objects from the root ("basketMc.things3"). Every act finds its object anew when
// it runs: scene objects come and go with their frames. A path that names nothing is logged
// once ("[page1] hide: \"x\" names nothing") and the act does nothing. What the rows name is what
// the art must have: the scene's art expectations are gathered from its rows.
//
// A script is declared in its constructor; the shell binds it to the art, and then runs its
// entry each time the root enters its frame. The shell must outlive it.
class SceneScript {
 public:
  using enum Sfx;
  using enum SoundSlot;

  virtual ~SceneScript() = default;
  SceneScript(const SceneScript&) = delete;
  SceneScript& operator=(const SceneScript&) = delete;

  const std::string& label() const { return terms_.label; }
  const SceneTerms& terms() const { return terms_; }

  // Binds its clip rows and set-ups to the art's symbols. Called once, when the root is
  // attached: the toolkit and the audio are there, no scene object is built yet.
  void bind(rt::Library& library);
  // Its entry: runs each time the root enters its frame.
  void enter();

  // What its rows need of the art, each object on its scene's frame of the root.
  std::vector<rt::ArtExpectation> artExpectations() const;
  // What its rows name that the scene itself lacks (a step no table declares), a line each.
  std::vector<std::string> problems() const;

  // Leaves for `scene` as its own controls do: its stage handlers go, its long effects stop.
  void leaveFor(std::string_view scene);

  // Plays an effect of the game.
  void playSound(Sfx sound) const;
  const GameShell& shell() const { return shell_; }

  // What the child may do now, read from the scene's rows and its objects as they are, for a
  // player that reads the scene rather than a list of its steps; nothing changes. The presses
  // and clicks that would be taken, each where a press lands on it:
  std::vector<PressOffer> pressOffers() const;
  // where what the finger carries may go:
  CarryOffer carryOffer() const;
  // and a stroke the scene takes beyond its rows, with where its zones are.
  std::optional<StrokeOffer> strokeOffer() const;

 protected:
  SceneScript(const GameShell& shell, SceneTerms terms);

  // Declaring the scene, in the constructor of a script.
  void entry(Acts acts);
  void steps(std::vector<StepRow> rows);
  // The few steps that run whatever scene the game is in.
  void unguardedSteps(std::vector<StepRow> rows);
  void presses(std::vector<PressRule> rules);
  void drops(std::vector<DropRule> rules);
  void moves(std::vector<MoveRule> rules);
  void clips(std::vector<ClipRow> rows);
  void setups(std::vector<ClipSetup> setups);
  // A need that no row names (an object a custom act reaches).
  void expect(rt::ArtExpectation need);
  // The standard set-ups of clip symbols:
  // - a callback clip: it rests on frame 1 until played from frame 2; its last frame stops it
  //   and calls the step `next` (none: it only stops);
  static ClipSetup callbackClip(std::string symbol, std::string next = {});
  // - a panel's next button: the panel's `frame`, where `button` is placed, sets it up;
  static ClipSetup panelButton(std::string symbol, int frame, std::string button);
  // - hidden children: the first frame hides `prefix`1 to `prefix``count`.
  static ClipSetup hiddenChildren(std::string symbol, int count, std::string prefix = "things");
  // - option buttons: the group's first frame gives each of `options` the hand cursor, children
  //   that take no pointer and `clicksound` on roll-over.
  static ClipSetup optionButtons(std::string symbol, std::vector<std::string> options);

  // The vocabulary. Sounds are named bare ("clicksound"): an Sfx is an act.
  // - the scene's entry
  static const Act stopRoot;               // the root stops on this frame
  static const Act wipe;                   // the scene-entry wipe `maskanim` plays from frame 2
  static const Act bg1soundChannel;        // the title's music, from its beginning
  static const Act bg2soundChannel;        // the levels' music, from its beginning
  static const Act listen;                 // registers the scene's stage-wide handlers
  static const Act wayBack;                // sets up the scene's menu button and its click
  static Act moreGames(std::string path);  // the more-games button's set-up
  // - sounds
  static Act stopChannel(SoundSlot slot);  // stops the slot's most recent sound
  // - clips
  static Act frame(std::string path, int frame);          // shows the frame, stopped
  static Act frame(std::string path, std::string label);  // shows the labelled frame, stopped
  static Act playsFrom(std::string path, int frame = 2);  // goes to the frame and plays on
  static Act plays(std::string path, std::string label);  // goes to the label and plays on
  static Act nextFrame(std::string path);                 // one frame on, stopped
  static const Act stop;                                  // the clip at hand (a clip row's) stops
  // - objects
  static Act show(std::string path);
  static Act hide(std::string path);
  static Act setX(std::string path, double x);
  static Act setY(std::string path, double y);
  static Act takesPointer(std::string path, bool takes);  // whether presses can land on it
  static Act enable(std::string path);   // the button set-up: hover, hand cursor, children that
                                         // take no pointer
  static Act disable(std::string path);  // there but not live: no hover, no hand cursor
  static const Act used;  // the pressed button is used: its hand cursor off, it is live no more
  // - motion, all easing out strongly
  static Act slide(std::string path, X to);  // over 1 s, after the scene's slide delay
  static Act slide(std::string path, Y to);
  static Act slideNow(std::string path, Y to);  // the same without the scene's delay
  static Act zoomIn(std::string path, double seconds);
  static Act zoomOut(std::string path, double seconds);
  static Act fadeIn(std::string path, double seconds);
  static Act fadeOut(std::string path, double seconds);
  static Act flyIn(std::string path, int startPoint);    // 1–9, as on a phone's keypad; 1 s
  static Act flyOut(std::string path, int startPoint);   // then hidden, back in its place
  static Act photoIn(std::string path, double seconds);  // overexposed, settling
  // - the guide and the drag cursor
  Act guide(int frame) const;     // the guide shows `frame` (1: no guide)
  static const Act guideOff;      // the guide shows no guide (its frame 1)
  Act offer(int frame) const;     // guide(frame), and its zone, zone(frame − 1), takes presses
  std::string zone(int k) const;  // the path of zone `k` on the guide
  static Act carry(int frame, Sfx sound);  // `sound`, then the drag cursor carries `frame`
  static Act carry(int frame);             // the same, handed over without a sound
  static Act switchTo(int frame);          // what is carried becomes `frame`, still on the finger
  static const Act release;  // the scene's drop: the cursor empty, parked, the pointer shown
  static const Act count;    // an accepted drop counts (the praise of a scene that has one)
  // - steps and ways out
  static Act after(int milliseconds, std::string step);  // the named step, that much later
  static Act after(int milliseconds, Acts acts);         // these acts as a step, that much later
  static Act step(std::string name);                     // the named step, now
  // On a device with ads, the interstitial of `where` first (muted), then the step.
  static Act adFirst(OutsideScreens::AdBreak where, std::string name);
  static const Act finalInterstitial;  // the final screen's, on a device with ads
  static Act leave(
      std::string_view scene);              // the scene's handlers go, its loops stop, then `scene`
  static Act goTo(std::string_view scene);  // the root shows `scene`
  static Act onClick(std::string path, std::string name, Acts acts);  // a click listener
  // - conditions
  static Act whileHere(Acts acts);                      // runs only while the game is in this scene
  static Act onlyIf(When when, Acts acts);              // runs only when `when` holds
  static When shows(std::string path, int frame);       // the clip shows `frame`
  static When at(std::string path, std::string label);  // the clip is at `label`
  static When below(std::string path, int frame);       // the clip shows a frame before `frame`
  static When standsAt(std::string path, X x);  // its x is exactly `x`, and it is not sliding
  When guideShows(int frame) const;
  static const When never;
  template <class T>
  static Act set(RootVar<T> var, T value);
  static Act add(RootVar<int> var, int more);  // a count goes up (or down)
  template <class T>
  static When is(RootVar<T> var, T value);
  // - a scene's own words
  static Act together(Acts acts);               // one act of several, in order
  static Act call(std::function<void()> work);  // what the vocabulary lacks

  // For custom acts and tests: the objects as they are now.
  std::shared_ptr<rt::DisplayObject> find(std::string_view path) const;
  std::shared_ptr<rt::Clip> clip(std::string_view path) const;
  template <class T>
  T value(RootVar<T> var) const;

  // What the rules and a scene's own mechanisms (a stroke, say) read: the drag cursor's frame,
  // and whether its probe overlaps the object at `path` (false when there is none).
  int carriedFrame() const;
  bool probeOver(std::string_view path) const;
  // Runs `acts` as a row of this scene now.
  void perform(const Acts& acts);

  // A stroke the scene takes beyond its rows, if one is offered now (its zones, no bounds).
  virtual std::optional<StrokeOffer> strokeOffered() const { return std::nullopt; }

  // The stage-wide handlers; a scene with more to do than its rules (a stroke, say) adds it
  // before or after them.
  virtual void onPress(rt::Event& press);
  virtual void onRelease(rt::Event& release);
  virtual void onMove(rt::Event& move);
  // What count does; the scenes without praise count nothing.
  virtual void counted() {}

 private:
  friend class InputRules;

  // An act that `does` something to the object (or clip) at `path` when it is there, and logs
  // once, naming `word`, when it is not.
  template <class Does>
  static Act onObject(const char* word, std::string path, Needs needs, Does does);
  template <class Does>
  static Act onClip(const char* word, std::string path, Needs needs, Does does);
  // The object at `path`, or null with a line naming `word` (once).
  std::shared_ptr<rt::DisplayObject> object(std::string_view word, std::string_view path) const;
  std::shared_ptr<rt::Clip> clipFor(std::string_view word, std::string_view path) const;
  void runStep(const std::string& name);
  void startStep(int milliseconds, const std::string& name);
  void drop() const;
  void offerAgain(int frame) const;
  void setVar(std::string_view name, rt::Variables::Value value) const;
  // `gist` with what the steps it runs at once do.
  Gist resolved(Gist gist) const;
  // The offer of the live, shown object at `path`, with the spots where a press lands on it
  // (`inside`: on something inside it too, as a click bubbles); none when there is none.
  std::optional<PressOffer> offerAt(const std::string& path, bool inside) const;
  // The zone the guide points at now; empty when it points at none.
  std::string guidedZone() const;
  const rt::Variables::Value* var(std::string_view name) const;

  const GameShell& shell_;
  SceneTerms terms_;
  Acts entry_;
  std::map<std::string, Acts, std::less<>> steps_;
  std::map<std::string, Acts, std::less<>> unguarded_;
  InputRules rules_;
  std::vector<ClipRow> clipRows_;
  std::vector<ClipSetup> setups_;
  Needs extra_;
  StageHandlers handlers_;
  mutable rt::OnceLog missing_;
};

template <class T>
Act SceneScript::set(RootVar<T> var, T value) {
  return Act([var, value](const Cue& cue) { cue.scene.setVar(var.name, value); });
}

template <class T>
When SceneScript::is(RootVar<T> var, T value) {
  return When([var, value](const Cue& cue) { return cue.scene.value(var) == value; });
}

template <class T>
T SceneScript::value(RootVar<T> var) const {
  const rt::Variables::Value* held = this->var(var.name);
  if (const T* typed = held ? std::get_if<T>(held) : nullptr) return *typed;
  return T{};
}

}  // namespace shell
