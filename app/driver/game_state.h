#pragma once

#include "app/driver/json_values.h"
#include "runtime/runtime.h"

namespace app {

// What `state` tells: "time" (virtual ms since the start), "frame" and "label" of the root
// timeline (0 and null before there is one; null where no label is on or before the frame),
// "flags" (every variable of the root) and "pointer" {x, y, visible}.
Json gameState(rt::Runtime& runtime);

}  // namespace app
