#pragma once

#include "runtime/clip.h"
#include "runtime/display_object.h"

namespace shell {

class SceneScript;

// What an act works on when its row runs: the scene whose row it is, and what is at hand (the
// object a press rule was pressed on, the clip whose frame a clip row is bound to).
struct Cue {
  SceneScript& scene;
  rt::DisplayObject* pressed = nullptr;
  rt::Clip* clip = nullptr;
};

}  // namespace shell
