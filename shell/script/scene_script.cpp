/*
 * Turns a scene's declared rows into behaviour. The scene first fills its tables of entry acts,
 * steps, input rules and clip rows; bind() then hooks the clips into the library, and enter() runs
 * the entry. From there timers, clicks and stage input run further acts, which reach steps by name
 * through runStep() and startStep(). The vocabulary functions build those acts and pair the work
 * with the needs and the gist that the checks and the offers read. Tables must be full before
 * bind(), since callbacks keep pointers to the acts stored in them.
 */
#include "shell/script/scene_script.h"

#include <algorithm>

#include "runtime/container.h"
#include "runtime/debug_log.h"
#include "shell/game_shell.h"
#include "shell/toolkit/button_setup.h"
#include "shell/toolkit/clip_callback.h"
#include "shell/toolkit/clip_setups.h"
#include "shell/toolkit/scene_label.h"

namespace shell {

namespace {

// An object on the scene's frame, with what the code does to it.
rt::ArtExpectation needed(std::string path, int leastFrames = 0,
                          std::vector<std::string> labels = {}) {
  return {.path = std::move(path), .leastFrames = leastFrames, .labels = std::move(labels)};
}

Needs art(rt::ArtExpectation expectation) {
  return {.art = {std::move(expectation)}};
}

}  // namespace

SceneScript::SceneScript(const GameShell& shell, SceneTerms terms)
    : shell_(shell), terms_(std::move(terms)), handlers_(shell.runtime().stage()) {}

// Declaring.

void SceneScript::entry(Acts acts) {
  // Calls add up: a second entry() runs after the first one's acts rather than in their place.
  entry_.insert(entry_.end(), acts.begin(), acts.end());
}

void SceneScript::steps(std::vector<StepRow> rows) {
  // A later row with the same name replaces the earlier one.
  for (StepRow& row : rows)
    steps_.insert_or_assign(std::move(row.name), std::move(row.acts));
}

void SceneScript::unguardedSteps(std::vector<StepRow> rows) {
  // runStep() and startStep() look in the guarded table first, so a name that stands in both runs
  // its guarded row.
  for (StepRow& row : rows)
    unguarded_.insert_or_assign(std::move(row.name), std::move(row.acts));
}

void SceneScript::presses(std::vector<PressRule> rules) {
  for (PressRule& rule : rules)
    rules_.add(std::move(rule));
}

void SceneScript::drops(std::vector<DropRule> rules) {
  for (DropRule& rule : rules)
    rules_.add(std::move(rule));
}

void SceneScript::moves(std::vector<MoveRule> rules) {
  for (MoveRule& rule : rules)
    rules_.add(std::move(rule));
}

void SceneScript::clips(std::vector<ClipRow> rows) {
  for (ClipRow& row : rows)
    clipRows_.push_back(std::move(row));
}

void SceneScript::setups(std::vector<ClipSetup> setups) {
  for (ClipSetup& setup : setups)
    setups_.push_back(std::move(setup));
}

void SceneScript::expect(rt::ArtExpectation need) {
  // Read by artExpectations() alone; nothing is run for it.
  extra_.art.push_back(std::move(need));
}

ClipSetup SceneScript::callbackClip(std::string symbol, std::string next) {
  // The symbol and the next step are copied, not moved, as the closure below needs them too.
  Needs needs{.art = {{.symbol = symbol, .leastFrames = 2}}};
  if (!next.empty()) needs.steps.push_back(next);
  return {[symbol, next](rt::Library& library, SceneScript& scene) {
            // The step is found by name when the clip calls back, so it may be declared after this
            // setup. The wrapper is unguarded, but runStep() still applies the guard if the step
            // has one. Without a next step the clip gets an empty callback.
            StepFunction step;
            if (!next.empty())
              step = StepFunction::unguarded(next, [&scene, next] { scene.runStep(next); });
            setUpCallbackClip(library, symbol, std::move(step));
          },
          std::move(needs)};
}

ClipSetup SceneScript::panelButton(std::string symbol, int frame, std::string button) {
  // The frame goes in as text, because an expectation's frame can also be a label, as the scene's
  // own is in artExpectations().
  Needs needs{.art = {{.symbol = symbol, .path = button, .frame = std::to_string(frame)}}};
  return {[symbol, frame, button](rt::Library& library, SceneScript& scene) {
            scene.shell_.kit()->buttons().bindPanel(library, symbol, frame, button);
          },
          std::move(needs)};
}

ClipSetup SceneScript::hiddenChildren(std::string symbol, int count, std::string prefix) {
  Needs needs;
  // The names count from 1: the prefix "itemMc" with a count of 3 needs itemMc1, itemMc2 and
  // itemMc3. A count of 0 needs nothing.
  for (int i = 1; i <= count; ++i)
    needs.art.push_back({.symbol = symbol, .path = prefix + std::to_string(i)});
  return {[symbol, count, prefix](rt::Library& library, SceneScript&) {
            bindHiddenChildren(library, symbol, count, prefix);
          },
          std::move(needs)};
}

ClipSetup SceneScript::optionButtons(std::string symbol, std::vector<std::string> options) {
  Needs needs;
  for (const std::string& option : options)
    needs.art.push_back({.symbol = symbol, .path = option});
  // The click sound goes through the scene, which is held by reference and so has to outlive the
  // library's binding.
  return {[symbol, options](rt::Library& library, SceneScript& scene) {
            bindOptionButtons(library, symbol, options,
                              [&scene] { scene.playSound(Sfx::clicksound); });
          },
          std::move(needs)};
}

// Binding and entering.

void SceneScript::bind(rt::Library& library) {
  for (const ClipRow& row : clipRows_) {
    // The library keeps this scene and the address of the row's acts. Adding clip rows or
    // destroying the scene afterwards would leave the callback pointing at nothing.
    library.bindFrameAction(row.symbol, row.frame, [this, acts = &row.acts](rt::Clip& clip) {
      // The clip goes into the cue, which is what lets the act `stop` work in a clip row.
      run(*acts, Cue{*this, nullptr, &clip});
    });
  }
  for (const ClipSetup& setup : setups_)
    setup.bind(library, *this);
  // A misspelt step name shows in the log here, when the scene is bound, rather than when its row
  // first runs.
  for (const std::string& problem : problems())
    rt::debugLog("[" + label() + "] " + problem);
}

void SceneScript::enter() {
  run(entry_, Cue{*this});
}

void SceneScript::onPress(rt::Event& press) {
  // Rules are matched against the event's target, the object that was hit, and not against the
  // stage that listens.
  rules_.press(*this, press.targetObject());
}

void SceneScript::onRelease(rt::Event&) {
  rules_.release(*this);
}

void SceneScript::onMove(rt::Event&) {
  rules_.move(*this);
}

// What the rows need.

std::vector<rt::ArtExpectation> SceneScript::artExpectations() const {
  // Gathers from each table, then from expect() and the terms. The guide, the way back and the
  // controls the scene gives way to are named in the terms, so no row has to declare them.
  Needs needs = needsOf(entry_);
  for (const auto& table : {&steps_, &unguarded_})
    for (const auto& [name, acts] : *table)
      needs.add(needsOf(acts));
  needs.add(rules_.needs());
  for (const ClipRow& row : clipRows_) {
    // A row on frame 12 needs a symbol of at least 12 frames, or it would not be reached.
    needs.art.push_back({.symbol = row.symbol, .leastFrames = row.frame});
    needs.add(needsOf(row.acts));
  }
  for (const ClipSetup& setup : setups_)
    needs.add(setup.needs);
  needs.add(extra_);
  if (!terms_.guide.path.empty()) needs.art.push_back(needed(terms_.guide.path));
  if (!terms_.wayBack.button.empty()) needs.art.push_back(needed(terms_.wayBack.button));
  for (const std::string& control : terms_.givesWayTo)
    needs.art.push_back(needed(control));

  // One expectation a place: what several rows need of it, together.
  std::vector<rt::ArtExpectation> merged;
  for (rt::ArtExpectation& need : needs.art) {
    // Filled in before the comparison below, so that a need without a symbol meets one that names
    // the root and this frame outright.
    if (need.symbol.empty()) {
      need.symbol = "root";
      need.frame = label();
    }
    // These four fields make up the place; the frame counts and labels are what is wanted there,
    // and they are merged.
    const auto same = std::find_if(merged.begin(), merged.end(), [&](const auto& m) {
      return m.symbol == need.symbol && m.path == need.path && m.frame == need.frame &&
             m.innerFrame == need.innerFrame;
    });
    if (same == merged.end()) {
      merged.push_back(std::move(need));
      continue;
    }
    // The strictest need wins: rows that ask for 3 and for 8 frames of one clip together ask for
    // 8.
    same->leastFrames = std::max(same->leastFrames, need.leastFrames);
    // An exact count cannot be merged like a minimum; the last one given stands.
    if (need.totalFrames) same->totalFrames = need.totalFrames;
    for (std::string& wanted : need.labels)
      if (std::find(same->labels.begin(), same->labels.end(), wanted) == same->labels.end())
        same->labels.push_back(std::move(wanted));
  }
  return merged;
}

std::vector<std::string> SceneScript::problems() const {
  Needs needs = needsOf(entry_);
  for (const auto& table : {&steps_, &unguarded_})
    for (const auto& [name, acts] : *table)
      needs.add(needsOf(acts));
  needs.add(rules_.needs());
  for (const ClipRow& row : clipRows_)
    needs.add(needsOf(row.acts));
  for (const ClipSetup& setup : setups_)
    needs.add(setup.needs);
  std::vector<std::string> lines;
  for (const std::string& name : needs.steps) {
    // Either table will do, since the calls by name look in both.
    const bool declared = steps_.count(name) > 0 || unguarded_.count(name) > 0;
    const std::string line = "no step \"" + name + "\" is declared, and a row calls it";
    // Several rows may call the same missing step; it is told once.
    if (!declared && std::find(lines.begin(), lines.end(), line) == lines.end())
      lines.push_back(line);
  }
  return lines;
}

// The vocabulary.

template <class Does>
Act SceneScript::onObject(const char* word, std::string path, Needs needs, Does does) {
  // The path is looked up at each run, not when the act is made, so an act can be declared before
  // its object exists. If nothing is found, object() logs it and the rest of the row still runs.
  return Act(
      [word, path = std::move(path), does = std::move(does)](const Cue& cue) {
        if (const auto object = cue.scene.object(word, path)) does(cue, object);
      },
      std::move(needs));
}

template <class Does>
Act SceneScript::onClip(const char* word, std::string path, Needs needs, Does does) {
  // As onObject(), but an object that is no clip is logged and skipped as well.
  return Act(
      [word, path = std::move(path), does = std::move(does)](const Cue& cue) {
        if (const auto clip = cue.scene.clipFor(word, path)) does(cue, clip);
      },
      std::move(needs));
}

void SceneScript::playSound(Sfx sound) const {
  // Without audio the scene plays on in silence.
  if (GameAudio* audio = shell_.audio()) audio->play(sound);
}

const Act SceneScript::stopRoot([](const Cue& cue) {
  if (const auto root = cue.scene.shell_.kit()->root().root()) root->stop();
});

const Act SceneScript::wipe([](const Cue& cue) { cue.scene.shell_.kit()->startMaskAnim(); },
                            art(needed("maskanim", 2)));

const Act SceneScript::bg1soundChannel([](const Cue& cue) {
  if (GameAudio* audio = cue.scene.shell_.audio()) audio->bg1soundChannel();
});

const Act SceneScript::bg2soundChannel([](const Cue& cue) {
  if (GameAudio* audio = cue.scene.shell_.audio()) audio->bg2soundChannel();
});

const Act SceneScript::listen([](const Cue& cue) {
  SceneScript& scene = cue.scene;
  const StageHandlerNames& names = scene.terms_.handlers;
  // An empty name means the scene does not listen to that event. The handlers hold the scene by
  // reference and stay until leave() removes them.
  if (!names.press.empty())
    scene.handlers_.on(rt::events::press, names.press,
                       [&scene](rt::Event& e) { scene.onPress(e); });
  if (!names.release.empty())
    scene.handlers_.on(rt::events::release, names.release,
                       [&scene](rt::Event& e) { scene.onRelease(e); });
  if (!names.move.empty())
    scene.handlers_.on(rt::events::move, names.move, [&scene](rt::Event& e) { scene.onMove(e); });
});

const Act SceneScript::wayBack([](const Cue& cue) {
  // One constant serves all scenes, so the button and its target are read from the terms of the
  // cue's scene when it runs. The acts made here are run at once and their needs are dropped;
  // artExpectations() adds the button from the terms instead.
  const WayBack& way = cue.scene.terms_.wayBack;
  enable(way.button)(cue);
  onClick(way.button, way.click, {clicksound, leave(way.to)})(cue);
});

Act SceneScript::moreGames(std::string path) {
  // Made once and kept, so that both its needs and its work can be used here.
  Act setUp = enable(path);
  Needs needs = setUp.needs();
  return Act(
      [path = std::move(path), setUp = std::move(setUp)](const Cue& cue) {
        setUp(cue);
        SceneScript& scene = cue.scene;
        if (const auto button = scene.object("moreGames", path))
          button->addEventListener(rt::events::click, "btnLinkHandler", [&scene](rt::Event& e) {
            // The event is handed on, and without outside screens the click does nothing.
            if (OutsideScreens* outside = scene.shell_.outside()) outside->btnLinkHandler(&e);
          });
      },
      std::move(needs));
}

Act SceneScript::stopChannel(SoundSlot slot) {
  return Act([slot](const Cue& cue) {
    if (GameAudio* audio = cue.scene.shell_.audio()) audio->stop(slot);
  });
}

Act SceneScript::frame(std::string path, int frame) {
  // Taken from path before the call below moves it away; within a single call the order of the
  // arguments is not fixed. The functions that follow do the same. Going to frame 7 needs a clip
  // of at least 7 frames.
  Needs needs = art(needed(path, frame));
  return onClip("frame", std::move(path), std::move(needs),
                [frame](const Cue&, const auto& clip) { clip->gotoAndStop(frame); });
}

Act SceneScript::frame(std::string path, std::string label) {
  // By label the number of frames does not matter, so the least is 0 and the label itself is
  // expected.
  Needs needs = art(needed(path, 0, {label}));
  return onClip(
      "frame", std::move(path), std::move(needs),
      [label = std::move(label)](const Cue&, const auto& clip) { clip->gotoAndStop(label); });
}

Act SceneScript::playsFrom(std::string path, int frame) {
  Needs needs = art(needed(path, frame));
  return onClip("playsFrom", std::move(path), std::move(needs),
                [frame](const Cue&, const auto& clip) { clip->gotoAndPlay(frame); });
}

Act SceneScript::plays(std::string path, std::string label) {
  Needs needs = art(needed(path, 0, {label}));
  return onClip(
      "plays", std::move(path), std::move(needs),
      [label = std::move(label)](const Cue&, const auto& clip) { clip->gotoAndPlay(label); });
}

Act SceneScript::nextFrame(std::string path) {
  // With fewer than two frames there would be no next one to go to.
  Needs needs = art(needed(path, 2));
  return onClip("nextFrame", std::move(path), std::move(needs),
                [](const Cue&, const auto& clip) { clip->nextFrame(); });
}

const Act SceneScript::stop([](const Cue& cue) {
  // Only bind() puts a clip into the cue, so in other rows this does nothing.
  if (cue.clip) cue.clip->stop();
});

Act SceneScript::show(std::string path) {
  Needs needs = art(needed(path));
  return onObject("show", std::move(path), std::move(needs),
                  [](const Cue&, const auto& o) { o->setVisible(true); });
}

Act SceneScript::hide(std::string path) {
  Needs needs = art(needed(path));
  return onObject("hide", std::move(path), std::move(needs),
                  [](const Cue&, const auto& o) { o->setVisible(false); });
}

Act SceneScript::setX(std::string path, double x) {
  Needs needs = art(needed(path));
  return onObject("setX", std::move(path), std::move(needs),
                  [x](const Cue&, const auto& o) { o->setX(x); });
}

Act SceneScript::setY(std::string path, double y) {
  Needs needs = art(needed(path));
  return onObject("setY", std::move(path), std::move(needs),
                  [y](const Cue&, const auto& o) { o->setY(y); });
}

Act SceneScript::takesPointer(std::string path, bool takes) {
  Needs needs = art(needed(path));
  return onObject("takesPointer", std::move(path), std::move(needs),
                  [takes](const Cue&, const auto& o) { o->setMouseEnabled(takes); });
}

Act SceneScript::enable(std::string path) {
  Needs needs = art(needed(path));
  return onObject("enable", std::move(path), std::move(needs), [](const Cue& cue, const auto& o) {
    cue.scene.shell_.kit()->buttons().apply(*o);
  });
}

Act SceneScript::disable(std::string path) {
  Needs needs = art(needed(path));
  return onObject("disable", std::move(path), std::move(needs), [](const Cue& cue, const auto& o) {
    cue.scene.shell_.kit()->buttons().applyInactive(*o);
  });
}

const Act SceneScript::used([](const Cue& cue) {
  // The pressed object comes from a press rule or a click. Inside after() the cue is a fresh one
  // without it, so this act belongs directly in the row of the press.
  if (cue.pressed) ButtonSetup::useOnce(*cue.pressed);
});

Act SceneScript::slide(std::string path, X to) {
  Needs needs = art(needed(path));
  // The delay comes from the terms of the scene that runs the act, which gives the slides of one
  // scene the same pause.
  return onObject("slide", std::move(path), std::move(needs), [to](const Cue& cue, const auto& o) {
    cue.scene.shell_.kit()->motion().slideX(o, to.value, cue.scene.terms_.slideDelay);
  });
}

Act SceneScript::slide(std::string path, Y to) {
  Needs needs = art(needed(path));
  return onObject("slide", std::move(path), std::move(needs), [to](const Cue& cue, const auto& o) {
    cue.scene.shell_.kit()->motion().slideY(o, to.value, cue.scene.terms_.slideDelay);
  });
}

Act SceneScript::slideNow(std::string path, Y to) {
  Needs needs = art(needed(path));
  return onObject("slideNow", std::move(path), std::move(needs),
                  [to](const Cue& cue, const auto& o) {
                    // Zero in place of the scene's slide delay.
                    cue.scene.shell_.kit()->motion().slideY(o, to.value, 0);
                  });
}

Act SceneScript::zoomIn(std::string path, double seconds) {
  Needs needs = art(needed(path));
  return onObject("zoomIn", std::move(path), std::move(needs),
                  [seconds](const Cue& cue, const auto& o) {
                    cue.scene.shell_.kit()->motion().zoomIn(o, seconds);
                  });
}

Act SceneScript::zoomOut(std::string path, double seconds) {
  Needs needs = art(needed(path));
  return onObject("zoomOut", std::move(path), std::move(needs),
                  [seconds](const Cue& cue, const auto& o) {
                    cue.scene.shell_.kit()->motion().zoomOut(o, seconds);
                  });
}

Act SceneScript::fadeIn(std::string path, double seconds) {
  Needs needs = art(needed(path));
  return onObject("fadeIn", std::move(path), std::move(needs),
                  [seconds](const Cue& cue, const auto& o) {
                    cue.scene.shell_.kit()->motion().fadeIn(o, seconds);
                  });
}

Act SceneScript::fadeOut(std::string path, double seconds) {
  Needs needs = art(needed(path));
  return onObject("fadeOut", std::move(path), std::move(needs),
                  [seconds](const Cue& cue, const auto& o) {
                    cue.scene.shell_.kit()->motion().fadeOut(o, seconds);
                  });
}

Act SceneScript::flyIn(std::string path, int startPoint) {
  Needs needs = art(needed(path));
  return onObject("flyIn", std::move(path), std::move(needs),
                  [startPoint](const Cue& cue, const auto& o) {
                    cue.scene.shell_.kit()->motion().flyIn(o, startPoint);
                  });
}

Act SceneScript::flyOut(std::string path, int startPoint) {
  Needs needs = art(needed(path));
  return onObject("flyOut", std::move(path), std::move(needs),
                  [startPoint](const Cue& cue, const auto& o) {
                    cue.scene.shell_.kit()->motion().flyOut(o, startPoint);
                  });
}

Act SceneScript::photoIn(std::string path, double seconds) {
  Needs needs = art(needed(path));
  return onObject("photoIn", std::move(path), std::move(needs),
                  [seconds](const Cue& cue, const auto& o) {
                    cue.scene.shell_.kit()->motion().photoIn(o, seconds);
                  });
}

Act SceneScript::guide(int frame) const {
  // Not static like most of the vocabulary, because the needs take the guide's path from the terms
  // at once. The work reads the path again from the cue's scene.
  return Act(
      [frame](const Cue& cue) {
        if (const auto g = cue.scene.clipFor("guide", cue.scene.terms_.guide.path))
          g->gotoAndStop(frame);
      },
      art(needed(terms_.guide.path, frame)));
}

const Act SceneScript::guideOff([](const Cue& cue) {
  // Frame 1 is what guidedZone() takes for a guide that points at nothing.
  if (const auto g = cue.scene.clipFor("guide", cue.scene.terms_.guide.path)) g->gotoAndStop(1);
});

Act SceneScript::offer(int frame) const {
  Needs needs = guide(frame).needs();
  // offer(5) needs a guide with 5 frames and in it, on frame 5, the zone numbered 4.
  needs.art.push_back({.path = zone(frame - 1), .innerFrame = frame});
  return Act([frame](const Cue& cue) { cue.scene.offerAgain(frame); }, std::move(needs));
}

std::string SceneScript::zone(int k) const {
  // With a guide "hintMc" and the zone name "z", number 4 gives "hintMc.z4".
  return terms_.guide.path + "." + terms_.guide.zone + std::to_string(k);
}

Act SceneScript::carry(int frame, Sfx sound) {
  // The gist names the frame, and pressOffers() uses it to look up the drop rule this press would
  // lead to.
  return Act(
      [frame, sound](const Cue& cue) {
        cue.scene.playSound(sound);
        cue.scene.shell_.kit()->cursor().carry(frame);
      },
      {}, {.carries = frame});
}

Act SceneScript::carry(int frame) {
  return Act([frame](const Cue& cue) { cue.scene.shell_.kit()->cursor().carry(frame); }, {},
             {.carries = frame});
}

Act SceneScript::switchTo(int frame) {
  // Tells no gist, so an offer does not know of the frame switched to.
  return Act([frame](const Cue& cue) { cue.scene.shell_.kit()->cursor().switchTo(frame); });
}

const Act SceneScript::release([](const Cue& cue) { cue.scene.drop(); });

const Act SceneScript::count([](const Cue& cue) { cue.scene.counted(); });

Act SceneScript::after(int milliseconds, std::string step) {
  // Declaring the step as a need lets problems() report a wrong name. The gist stays empty, since
  // the step does not run now.
  Needs needs{.steps = {step}};
  return Act([milliseconds,
              step = std::move(step)](const Cue& cue) { cue.scene.startStep(milliseconds, step); },
             std::move(needs));
}

Act SceneScript::after(int milliseconds, Acts acts) {
  // The needs are passed on, but not the gist: what happens after the delay is not what the press
  // itself does.
  Needs needs = needsOf(acts);
  return Act(
      [milliseconds, acts = std::move(acts)](const Cue& cue) {
        SceneScript& scene = cue.scene;
        const SceneKit& kit = *scene.shell_.kit();
        // The acts run as a guarded step under this scene's label, on a new cue: the pressed
        // object and the clip of the calling row are not kept, as they may be gone by then.
        kit.after(milliseconds,
                  kit.step("after", scene.label(), [&scene, acts] { run(acts, Cue{scene}); }));
      },
      std::move(needs));
}

Act SceneScript::step(std::string name) {
  Needs needs{.steps = {name}};
  // The name is enough here; resolved() follows it into the step's own acts when an offer is read.
  Gist gist{.runs = {name}};
  return Act([name = std::move(name)](const Cue& cue) { cue.scene.runStep(name); },
             std::move(needs), std::move(gist));
}

Act SceneScript::adFirst(OutsideScreens::AdBreak where, std::string name) {
  Needs needs{.steps = {name}};
  Gist gist{.runs = {name}};
  return Act(
      [where, name = std::move(name)](const Cue& cue) {
        SceneScript& scene = cue.scene;
        OutsideScreens* outside = scene.shell_.outside();
        // Without outside screens there is no ad to wait for, so the step runs at once and the
        // game goes on.
        if (!outside) {
          scene.runStep(name);
          return;
        }
        // The step is handed over as a callback, so the scene has to stay alive until the outside
        // screens call it. Acts after this one in the row do not wait for it.
        outside->interstitialThen(where, [&scene, name] { scene.runStep(name); });
      },
      std::move(needs), std::move(gist));
}

const Act SceneScript::finalInterstitial([](const Cue& cue) {
  if (OutsideScreens* outside = cue.scene.shell_.outside()) outside->finalInterstitial();
});

Act SceneScript::leave(std::string_view scene) {
  return Act(
      [scene = std::string(scene)](const Cue& cue) {
        SceneScript& here = cue.scene;
        // Removed before the change of scene, so that a press, release or move on the stage no
        // longer reaches this scene's rules.
        here.handlers_.remove();
        // The long effects of a carry or a machine end with the scene that started them.
        if (GameAudio* audio = here.shell_.audio()) {
          audio->stop(SoundSlot::watersoundChannel);
          audio->stop(SoundSlot::timesoundChannel);
        }
        here.shell_.goToScene(scene);
      },
      {}, {.leaves = {std::string(scene)}});
}

Act SceneScript::goTo(std::string_view scene) {
  // Only changes the scene: unlike leave(), it neither removes the stage handlers nor stops the
  // long sounds, so a scene that uses `listen` needs leave().
  return Act([scene = std::string(scene)](const Cue& cue) { cue.scene.shell_.goToScene(scene); },
             {}, {.leaves = {std::string(scene)}});
}

Act SceneScript::onClick(std::string path, std::string name, Acts acts) {
  Needs needs = art(needed(path));
  // The needs of the click's acts count from the start, so a fault in them shows before anyone
  // clicks.
  needs.add(needsOf(acts));
  // What the click does is kept apart under `clicks` and not merged into this act's gist, because
  // setting a listener up neither carries nor leaves. pressOffers() reads it from there.
  Gist gist{.clicks = {{path, std::make_shared<const Gist>(gistOf(acts))}}};
  return Act(
      [path = std::move(path), name = std::move(name), acts = std::move(acts)](const Cue& cue) {
        SceneScript& scene = cue.scene;
        // Each run adds a listener to the button found at that time. The click gets its own cue,
        // whose pressed object is the event's target and so may be an inner part of the button.
        if (const auto button = scene.object("onClick", path))
          button->addEventListener(rt::events::click, name, [&scene, acts](rt::Event& e) {
            run(acts, Cue{scene, e.targetObject()});
          });
      },
      std::move(needs), std::move(gist));
}

Act SceneScript::whileHere(Acts acts) {
  Needs needs = needsOf(acts);
  Gist gist = gistOf(acts);
  return Act(
      [acts = std::move(acts)](const Cue& cue) {
        // Asked at the moment the act runs. The cue is passed on whole, so `used` and `stop` work
        // inside.
        if (cue.scene.shell_.kit()->root().inScene(cue.scene.label())) run(acts, cue);
      },
      std::move(needs), std::move(gist));
}

Act SceneScript::onlyIf(When when, Acts acts) {
  Needs needs = needsOf(acts);
  needs.add(when.needs());
  // The gist tells what the acts may do; whether the condition holds is not looked at when an
  // offer is read.
  Gist gist = gistOf(acts);
  return Act(
      [when = std::move(when), acts = std::move(acts)](const Cue& cue) {
        if (when(cue)) run(acts, cue);
      },
      std::move(needs), std::move(gist));
}

When SceneScript::shows(std::string path, int frame) {
  Needs needs = art(needed(path, frame));
  return When(
      [path = std::move(path), frame](const Cue& cue) {
        const auto clip = cue.scene.clipFor("shows", path);
        // A clip that is missing counts as not showing the frame, and clipFor() logs it.
        return clip && clip->currentFrame() == frame;
      },
      std::move(needs));
}

When SceneScript::at(std::string path, std::string label) {
  Needs needs = art(needed(path, 0, {label}));
  return When(
      [path = std::move(path), label = std::move(label)](const Cue& cue) {
        const auto clip = cue.scene.clipFor("at", path);
        return clip && clip->currentLabel() == label;
      },
      std::move(needs));
}

When SceneScript::below(std::string path, int frame) {
  Needs needs = art(needed(path, frame));
  return When(
      [path = std::move(path), frame](const Cue& cue) {
        const auto clip = cue.scene.clipFor("below", path);
        // Strictly less: below frame 5 holds on frames 1 to 4. Without the clip it does not hold
        // at all.
        return clip && clip->currentFrame() < frame;
      },
      std::move(needs));
}

When SceneScript::standsAt(std::string path, X x) {
  Needs needs = art(needed(path));
  // The position is compared exactly, so it has to be the very number the object was set or slid
  // to; 417.5 does not stand at 417.
  return When(
      [path = std::move(path), x](const Cue& cue) {
        const auto o = cue.scene.object("standsAt", path);
        // A slide just begun has not moved it yet, but it stands on no stop any more.
        return o && o->x() == x.value &&
               !cue.scene.shell().runtime().tweener().isMoving(*o, rt::Axis::X);
      },
      std::move(needs));
}

When SceneScript::guideShows(int frame) const {
  return shows(terms_.guide.path, frame);
}

Act SceneScript::add(RootVar<int> var, int more) {
  // The old value is read at each run, so from 3 an act that adds 2 gives 5 and then 7.
  return Act(
      [var, more](const Cue& cue) { cue.scene.setVar(var.name, cue.scene.value(var) + more); });
}

// On a drop rule this turns each release over the target into its `refused` acts or, without
// those, into its `otherwise`.
const When SceneScript::never([](const Cue&) { return false; });

Act SceneScript::together(Acts acts) {
  // Needs and gist are lifted out of the list, so a row that holds the bundle declares as much as
  // one that spells the acts out.
  Needs needs = needsOf(acts);
  Gist gist = gistOf(acts);
  return Act([acts = std::move(acts)](const Cue& cue) { run(acts, cue); }, std::move(needs),
             std::move(gist));
}

Act SceneScript::call(std::function<void()> work) {
  // The work is opaque: it declares no needs and no gist, so neither the checks nor the offers
  // know what it touches.
  return Act([work = std::move(work)](const Cue&) {
    if (work) work();
  });
}

// Finding things.

std::shared_ptr<rt::DisplayObject> SceneScript::find(std::string_view path) const {
  const SceneKit* kit = shell_.kit();
  // Quiet when nothing is found, also while there is no kit. The offers ask this way, since for
  // them a missing object is no fault.
  return kit ? kit->root().find(path) : nullptr;
}

std::shared_ptr<rt::Clip> SceneScript::clip(std::string_view path) const {
  const SceneKit* kit = shell_.kit();
  return kit ? kit->root().findClip(path) : nullptr;
}

std::shared_ptr<rt::DisplayObject> SceneScript::object(std::string_view word,
                                                       std::string_view path) const {
  // The lookup for acts and conditions: the log line names the scene, the word used and the path,
  // so that the row can be found.
  auto found = find(path);
  if (!found)
    missing_.log("[" + label() + "] " + std::string(word) + ": \"" + std::string(path) +
                 "\" names nothing");
  return found;
}

std::shared_ptr<rt::Clip> SceneScript::clipFor(std::string_view word, std::string_view path) const {
  const auto found = object(word, path);
  if (found && !found->asClip())
    missing_.log("[" + label() + "] " + std::string(word) + ": \"" + std::string(path) +
                 "\" names no clip");
  if (!found || !found->asClip()) return nullptr;
  // Shares ownership with the object it was found as, so the clip stays alive while the caller
  // holds it.
  return std::shared_ptr<rt::Clip>(found, found->asClip());
}

void SceneScript::runStep(const std::string& name) {
  if (const auto guarded = steps_.find(name); guarded != steps_.end()) {
    // The step is made and called on the spot. It carries the name and the scene's label, as a
    // timed one does, so both ways of starting a step pass the same guard.
    shell_.kit()->step(name, label(),
                       [this, acts = &guarded->second] { run(*acts, Cue{*this}); })();
  } else if (const auto free = unguarded_.find(name); free != unguarded_.end()) {
    StepFunction::unguarded(name, [this, acts = &free->second] { run(*acts, Cue{*this}); })();
  } else {
    // An unknown name is logged and passed over, and the row that called it goes on.
    missing_.log("[" + label() + "] step: no step \"" + name + "\"");
  }
}

void SceneScript::startStep(int milliseconds, const std::string& name) {
  const SceneKit& kit = *shell_.kit();
  // The name is looked up now and not when the time is up, so an unknown step is logged at once
  // and no timer starts.
  if (const auto guarded = steps_.find(name); guarded != steps_.end()) {
    kit.after(milliseconds,
              kit.step(name, label(), [this, acts = &guarded->second] { run(*acts, Cue{*this}); }));
  } else if (const auto free = unguarded_.find(name); free != unguarded_.end()) {
    kit.after(milliseconds, StepFunction::unguarded(
                                name, [this, acts = &free->second] { run(*acts, Cue{*this}); }));
  } else {
    missing_.log("[" + label() + "] after: no step \"" + name + "\"");
  }
}

void SceneScript::perform(const Acts& acts) {
  // Runs on a cue without a pressed object or a clip, so acts that work on those do nothing here.
  run(acts, Cue{*this});
}

int SceneScript::carriedFrame() const {
  // This is the number the drop and move rules are matched by; DragCursor::empty stands for
  // nothing carried.
  return shell_.kit()->cursor().frame();
}

bool SceneScript::probeOver(std::string_view path) const {
  return shell_.kit()->cursor().over(path);
}

void SceneScript::drop() const {
  // The scene's own parking place from its terms goes along with each drop, whether it comes from
  // a rule or from the act `release`.
  shell_.kit()->cursor().drop(terms_.park);
}

void SceneScript::offerAgain(int frame) const {
  const auto g = clipFor("offer", terms_.guide.path);
  // Without a guide there is no zone to press either, so nothing is offered.
  if (!g) return;
  g->gotoAndStop(frame);
  // Looked up after the guide has moved, since the zone is expected on that very frame. For frame
  // 5 this is zone 4, and its button mode is what lets press() take it again.
  if (const auto zone = object("offer", this->zone(frame - 1))) zone->setButtonMode(true);
}

void SceneScript::setVar(std::string_view name, rt::Variables::Value value) const {
  // The variables live on the root and not in the scene. Without a root the value is dropped
  // silently.
  if (const auto root = shell_.kit()->root().root()) root->vars().set(name, std::move(value));
}

const rt::Variables::Value* SceneScript::var(std::string_view name) const {
  const auto root = shell_.kit()->root().root();
  // Null without a root. The value stays the root's own, so copy it rather than keep the pointer.
  return root ? root->vars().get(name) : nullptr;
}

}  // namespace shell
