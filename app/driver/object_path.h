#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "runtime/display_object.h"
#include "runtime/stage.h"

namespace app {

// Paths name objects the way scenes do: instance names joined by dots from the root timeline
// ("basketMc.things3"), or from the stage after "stage." for what sits above the root (the leave
// dialog, overlays). "stage" alone is the stage itself.

// The object at `path`; null when it names nothing (an empty path among them). The object's
// parent owns it: use it before the game runs again.
rt::DisplayObject* findByPath(rt::Stage& stage, std::string_view path);

// The path of `object`, or of its innermost ancestor that a path can name when it cannot be
// named itself (an unnamed shape inside a named button: the button, which the press reached
// on its way up). None for the stage, the root and what is not on the stage.
std::optional<std::string> pathOf(const rt::Stage& stage, const rt::DisplayObject& object);

}  // namespace app
