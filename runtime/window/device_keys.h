#pragma once

#include <SDL_keycode.h>

#include "runtime/event.h"

namespace rt {

// What a key of the desktop is on the device the game was made for: Escape and the Android
// back key are back, the menu keys and F10 are menu, the search key is search, the rest other.
inline Key deviceKey(SDL_Keycode key) {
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
    default:
      return Key::Other;
  }
}

}  // namespace rt
