#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/driver/sound_slots.h"
#include "runtime/device/picture_saver.h"
#include "runtime/sound/sound_output.h"

namespace app {

// What the driver needs of the game besides its runtime and renderer.
struct DriverOptions {
  // The screen's size in pixels, which screenshots have; 0: the stage's size.
  int screenWidth = 0;
  int screenHeight = 0;
  // The game's sound: its mixer volume, and its calls when it is a RecordingSound (null: none).
  // It must outlive the driver.
  rt::SoundOutput* sound = nullptr;
  // Run before each frame step of advance and until, as the window's loop does between frames
  // (web answers arrive there). Empty: nothing.
  std::function<void()> poll;
  // How the game names its sound channels (default: it does not say).
  SoundSlots slots;
  // Where the game keeps the player's pictures, which `saved` tells (null: it keeps none). It
  // must outlive the driver.
  const rt::PictureSaver* pictures = nullptr;
  // Announces a change of the device's network, which `network` asks for (empty: the device's
  // network is real and cannot be told).
  std::function<void()> networkChange;
  // The addresses the game opened (store pages), which `opened` tells (null: it records none).
  std::function<std::vector<std::string>()> opened;
  // Opens the more-games screen as a more-games button does (empty: the game has none).
  std::function<void()> moreGames;
  // The window's loop moves the clock on real time (default false: virtual time, moved by
  // advance and until). Lines then go through submit() and their answers come from tick().
  bool realTime = false;
};

}  // namespace app
