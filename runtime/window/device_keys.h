#pragma once

#include <SDL_keycode.h>

#include <optional>

#include "runtime/event.h"

namespace rt {

// What a key of the desktop is on the device the game was made for: Escape and the Android
// back key are back, the menu keys and F10 are menu, the search key is search, the volume keys
// are other device keys. The keyboard's own keys (letters, digits, arrows, F11) are none: the
// device has no such keys, and a child hitting the keyboard must not reach the game's device
// handling (another device key mutes the game).
inline std::optional<Key> deviceKey(SDL_Keycode key) {
  switch (key) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      return Key::Back;
    case SDLK_MENU:
    case SDLK_APPLICATION:
    case SDLK_F10:
      return Key::Menu;
    case SDLK_AC_SEARCH:
      return Key::Search;
    case SDLK_VOLUMEUP:
    case SDLK_VOLUMEDOWN:
    case SDLK_MUTE:
      return Key::Other;
    default:
      return std::nullopt;
  }
}

}  // namespace rt
