#pragma once

#include <string_view>

#include "app/driver/json_values.h"
#include "runtime/display_object.h"
#include "runtime/stage.h"

namespace app {

// What `get` tells of the object at `path`: "exists", and when it does, its name, placement,
// visibility, stage bounds [left, top, right, bottom] (null without extent), pointer settings and
// children's names; clips add their frame, label, total frames and whether they play; text
// fields their text, font size and boldness.
Json reportAt(rt::Stage& stage, std::string_view path);

// The same for an object in hand, without "exists".
Json reportOf(const rt::DisplayObject& object);

// Whether `prop` is a field that reportAt can give, so that `until` can refuse a misspelt one
// instead of waiting in vain.
bool isReportField(std::string_view prop);

}  // namespace app
