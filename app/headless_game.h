#pragma once

#include <memory>

#include "app/autoplay/autoplay.h"
#include "app/driver/driver.h"
#include "app/game_services.h"
#include "app/options.h"
#include "app/platform.h"
#include "runtime/library.h"
#include "runtime/runtime.h"
#include "shell/game_shell.h"

namespace app {

// The whole game without a window or sound device, in virtual time, with its driver: what
// `--headless` plays, and what tests play as a child would.
class HeadlessGame {
 public:
  explicit HeadlessGame(const Options& options);
  HeadlessGame(const HeadlessGame&) = delete;
  HeadlessGame& operator=(const HeadlessGame&) = delete;

  // False when the art was broken (said on standard error): then nothing is on the stage and
  // the driver has nothing to drive.
  bool started() const { return started_; }

  rt::Runtime& runtime() { return runtime_; }
  Platform& platform() { return platform_; }
  shell::GameShell& shell() { return shell_; }
  GameServices& services() { return services_; }
  // The driver of this game; null when it did not start.
  Driver* driver() { return driver_.get(); }
  // The game playing itself (--autoplay); null otherwise.
  Autoplay* autoplay() { return autoplay_.get(); }

 private:
  rt::Runtime runtime_;
  Platform platform_;
  shell::GameShell shell_;
  rt::Library library_;
  GameServices services_;
  bool started_ = false;
  std::unique_ptr<Driver> driver_;
  std::unique_ptr<Autoplay> autoplay_;
};

}  // namespace app
