#pragma once

#include <functional>

#include "runtime/library.h"
#include "runtime/runtime.h"

namespace shell {

// The steps of the boot that the game's services bring. Each runs in its place in the boot
// order when it is given; the game works without any of them, as on a device without ads.
struct BootHooks {
  std::function<void()> stringTable;      // 1: the game's texts and their localizer
  std::function<void()> adManager;        // 2: the advertising manager
  std::function<void()> crossPromotion;   // 3: the cross-promotion client and its three events
  std::function<void()> ratingPrompt;     // 4: the rating prompt, on devices with ads
  std::function<void()> secondAdNetwork;  // 5: the second ad network
  std::function<void()> leaveDialog;      // 8: the leave-and-resume dialog
  std::function<void()> privacyPanel;     // 9: the privacy panel, hidden
};

// The boot: frame 1 of the root, entered once per run. In order: the hooks 1 to 5; the stage
// set-up (top-left, exact fit, full screen); the root stops on frame 1; the hooks 8 and 9; the
// preloader. The preloader counts four seconds' worth of frames, showing the percentage in
// `Loader_txt` and the fraction as the scale of `loadbar.bar`; once full, a 1000 ms interval
// hands over to the title ("startpage") when `interstialSkip` allows it.
void bindBoot(rt::Library& library, rt::Runtime& runtime, BootHooks hooks = {});

}  // namespace shell
