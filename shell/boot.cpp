/*
 * Boots the game on the root's first frame: runs the service hooks, sets up the stage, stops the
 * root and starts a preloader. The preloader counts frame ticks rather than loaded data; once the
 * count is full it hands over to a one-second interval, which lets the root play on when
 * "interstialSkip" is not 0.
 */
#include "shell/boot.h"

#include <chrono>
#include <cmath>
#include <memory>
#include <string>

#include "runtime/clip.h"
#include "runtime/debug_log.h"
#include "runtime/text_field.h"

namespace shell {

namespace {

using namespace std::chrono_literals;

// Hooks are optional; calling an empty std::function would throw.
void run(const std::function<void()>& hook) {
  if (hook) hook();
}

// The preloader's counters, kept by its own handlers for as long as it runs.
struct Preloader {
  rt::Runtime& runtime;
  rt::Clip& root;
  double counted = 0;
  double toCount = 0;
  double fraction = 0;
  int delayCount = 0;
  rt::TimerHandle interval;

  // One frame tick: one frame more counted, shown as a percentage and a bar.
  bool progressing() {
    // The ticks to count are frames per second times seconds: at 30 and a delayCount of 4 that is
    // 120, so tick 60 shows 50%. Worked out on each tick, it follows a change of frame rate.
    toCount = runtime.stage().frameRate() * delayCount;
    counted += 1;
    fraction = counted / toCount;
    // Rounded down, so 100 appears only when the count is complete: 119 of 120 gives 99.
    const int percent = int(std::floor(fraction * 100));
    if (auto* text = dynamic_cast<rt::TextField*>(root.find("Loader_txt").get()))
      text->setText(std::to_string(percent) + "%");
    if (const auto bar = root.find("loadbar.bar")) bar->setScaleX(fraction);
    return percent >= 100;
  }

  void doLoadGame() {
    // While the variable is 0 the interval keeps running and asks again a second later.
    if (root.vars().number("interstialSkip") == 0) return;
    root.vars().set("preloaderActive", false);
    // Cancelled before playing on, so that later ticks cannot start the root again.
    interval.cancel();
    root.play();
  }
};

void startPreloader(rt::Runtime& runtime, rt::Clip& root) {
  // Shared, because the frame listener and then the interval's callback both need it after this
  // function returns.
  auto preloader = std::make_shared<Preloader>(Preloader{runtime, root});
  preloader->delayCount = runtime.random().randomNumber(4, 4);
  root.vars().set("preloaderActive", true);
  root.vars().set("interstialSkip", 1);
  if (auto* text = dynamic_cast<rt::TextField*>(root.find("Loader_txt").get())) text->setText("");
  if (const auto bar = root.find("loadbar.bar")) bar->setScaleX(0);

  root.addEventListener(rt::events::enterFrame, "progressing", [preloader](rt::Event&) {
    bool full = false;
    // A failing tick skips its update; the next one tries again.
    rt::runGuarded("preloader", [&] { full = preloader->progressing(); });
    if (!full) return;
    // Counting ends here, so the interval is set up once and not on every later frame.
    preloader->root.removeEventListener(rt::events::enterFrame, "progressing");
    preloader->interval =
        preloader->runtime.clock().setInterval(1000ms, [preloader] { preloader->doLoadGame(); });
  });
}

}  // namespace

void bindBoot(rt::Library& library, rt::Runtime& runtime, BootHooks hooks) {
  library.bindFrameAction(
      "root", 1, [&runtime, hooks = std::move(hooks), booted = false](rt::Clip& root) mutable {
        if (booted) return;  // frame 1 boots once per run
        booted = true;
        run(hooks.stringTable);
        run(hooks.adManager);
        run(hooks.crossPromotion);
        run(hooks.ratingPrompt);
        run(hooks.secondAdNetwork);
        auto& stage = runtime.stage();
        stage.setAlign(rt::StageAlign::TopLeft);
        stage.setScaleMode(rt::StageScaleMode::ExactFit);
        stage.setDisplayState(rt::DisplayState::FullScreenInteractive);
        // Holds the root on this frame until doLoadGame plays it.
        root.stop();
        run(hooks.leaveDialog);
        run(hooks.privacyPanel);
        startPreloader(runtime, root);
      });
}

}  // namespace shell
